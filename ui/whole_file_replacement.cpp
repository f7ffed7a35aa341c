#include "whole_file_replacement.h"

#include "definition_file.h"

#include "win32/file.h"
#include "win32/security.h"
#include "win32/system.h"

#include <string>

namespace {

// A new name is tried when one is taken, by a file a killed writer left.
constexpr unsigned name_attempts = 16;

// Security attributes that let only the file's owner open it.
class Owner_Only {
  public:
    Owner_Only() {
        if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(
                u"D:P(A;;FA;;;OW)", SDDL_REVISION_1, &descriptor_, nullptr))
            descriptor_ = nullptr;
        attributes_ = {sizeof(SECURITY_ATTRIBUTES), descriptor_, FALSE};
    }
    ~Owner_Only() {
        if (descriptor_ != nullptr)
            LocalFree(descriptor_);
    }
    Owner_Only(const Owner_Only&) = delete;
    Owner_Only& operator=(const Owner_Only&) = delete;

    // Null when the descriptor could not be made.
    SECURITY_ATTRIBUTES* get() noexcept { return descriptor_ != nullptr ? &attributes_ : nullptr; }

  private:
    PSECURITY_DESCRIPTOR descriptor_ = nullptr;
    SECURITY_ATTRIBUTES attributes_{};
};

void AppendHex(std::u16string& text, DWORD value) {
    for (int shift = 28; shift >= 0; shift -= 4)
        text += u"0123456789abcdef"[(value >> shift) & 0xF];
}

// Beside `path`, named after it, the process and a count, so that writers
// in several processes never share one.
std::u16string StagingPath(LPCWSTR path) {
    static DWORD count = 0;
    std::u16string staging(path);
    staging += u".~";
    AppendHex(staging, GetCurrentProcessId());
    staging += u'-';
    AppendHex(staging, ++count);
    return staging;
}

} // namespace

bool ReplaceFileWhole(LPCWSTR path, const void* bytes, DWORD size) {
    if (path == nullptr || path[0] == u'\0')
        return false; // nothing is staged beside no file
    Owner_Only security;
    if (security.get() == nullptr)
        return false;
    for (unsigned attempt = 0; attempt < name_attempts; ++attempt) {
        const std::u16string staging = StagingPath(path);
        const HANDLE file = CreateNewFile(staging.c_str(), security.get());
        if (file == INVALID_HANDLE_VALUE && GetLastError() == ERROR_FILE_EXISTS)
            continue;
        if (file == INVALID_HANDLE_VALUE)
            return false;
        const bool written = WriteWholeBuffer(file, bytes, size) == size && FlushFileBuffers(file);
        // Closed before the rename: an open file is not renamed.
        const bool closed = CloseFileHandle(file);
        if (written && closed &&
            MoveFileExW(staging.c_str(), path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        DeleteFileW(staging.c_str());
        return false;
    }
    return false;
}
