// File calls made by a module's own code, for the file-use listener's tests.
#include "win32/file.h"

extern "C" BOOL file_calls_make(LPCWSTR path) {
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    return file != INVALID_HANDLE_VALUE && CloseHandle(file);
}

// Not a call made as the function's last act: that one would return to
// this function's caller, and be told as its.
extern "C" BOOL file_calls_move(LPCWSTR from, LPCWSTR to) {
    return MoveFileExW(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != FALSE
               ? TRUE
               : FALSE;
}
