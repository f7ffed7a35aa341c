/*
 * Thin wrappers of Windows file calls, plus a scoped handle owner.
 */
#include "definition_file.h"

HANDLE OpenFileForRead(LPCWSTR path) {
    return CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
}

HANDLE CreateNewFile(LPCWSTR path, SECURITY_ATTRIBUTES* security) {
    return CreateFileW(path, GENERIC_WRITE, 0, security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

DWORD GetFileLength(HANDLE file) {
    return GetFileSize(file, nullptr);
}

DWORD ReadWholeBuffer(HANDLE file, void* buffer, DWORD n) {
    DWORD read = 0;
    // A short read counts as a failure and gives 0, not the partial count.
    return ReadFile(file, buffer, n, &read, nullptr) && read == n ? n : 0;
}

DWORD WriteWholeBuffer(HANDLE file, const void* buffer, DWORD n) {
    DWORD written = 0;
    return WriteFile(file, buffer, n, &written, nullptr) && written == n ? n : 0;
}

BOOL CloseFileHandle(HANDLE file) {
    return CloseHandle(file);
}

// An invalid handle is never passed to CloseHandle.
Definition_File::~Definition_File() {
    if (is_open())
        CloseFileHandle(handle_);
}
