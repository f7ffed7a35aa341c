#include "staged_file.h"

#include "file_kind.h"
#include "host_error.h"
#include "win32/error_text.h"
#include "win32/utf8.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <random>
#include <unistd.h>

namespace plothost {

namespace {

namespace fs = std::filesystem;

constexpr int name_attempts = 16;

// The file a link names, so that the link stays and its file is replaced.
std::string file_behind(const std::string& target) {
    std::error_code error;
    if (!fs::is_symlink(target, error))
        return target;
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved.string();
}

std::string staged_name(const fs::path& target) {
    static std::mt19937 random(std::random_device{}());
    char suffix[16];
    std::snprintf(suffix, sizeof suffix, "%08x", static_cast<unsigned>(random()));
    return (target.parent_path() / ("." + target.filename().string() + ".part-" + suffix)).string();
}

std::u16string windows_path(const std::string& host_path) {
    return win32::utf8_to_utf16(host_path);
}

// A new file that no one else has: created by this call, or by copying
// the target's bytes into a name that did not exist.
HANDLE create_new(const std::string& path, const std::string& target, bool copy_target) {
    const std::u16string name = windows_path(path);
    if (copy_target && !CopyFileW(windows_path(target).c_str(), name.c_str(), TRUE))
        return INVALID_HANDLE_VALUE;
    const HANDLE file =
        CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr,
                    copy_target ? OPEN_EXISTING : CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE && copy_target &&
        SetFilePointer(file, 0, nullptr, FILE_END) == INVALID_SET_FILE_POINTER) {
        CloseHandle(file);
        DeleteFileW(name.c_str());
        return INVALID_HANDLE_VALUE;
    }
    return file;
}

} // namespace

std::unique_ptr<Staged_File> Staged_File::create(const std::string& target, bool keep_contents) {
    std::string refusal;
    return make(target, keep_contents, refusal);
}

std::unique_ptr<Staged_File> Staged_File::create_or_fail(const std::string& target,
                                                         bool keep_contents) {
    std::string refusal;
    std::unique_ptr<Staged_File> staged = make(target, keep_contents, refusal);
    if (!staged)
        throw File_Error(target, "cannot write it", refusal);
    return staged;
}

std::unique_ptr<Staged_File> Staged_File::make(const std::string& target, bool keep_contents,
                                               std::string& refusal) {
    const std::string file = file_behind(target);
    std::error_code error;
    const fs::file_status status = fs::status(file, error);
    const bool exists = fs::exists(status);
    // What may not be written is not replaced either.
    if (exists && !fs::is_regular_file(status)) {
        refusal = std::string("it is ") + file_kind(status.type()) + ", not a regular file";
        return nullptr;
    }
    if (exists && ::access(file.c_str(), W_OK) != 0) {
        refusal = errno_reason(errno);
        return nullptr;
    }
    for (int attempt = 0; attempt < name_attempts; ++attempt) {
        std::string path = staged_name(file);
        const HANDLE handle = create_new(path, file, keep_contents && exists);
        if (handle == INVALID_HANDLE_VALUE &&
            (GetLastError() == ERROR_FILE_EXISTS || GetLastError() == ERROR_ALREADY_EXISTS))
            continue;
        if (handle == INVALID_HANDLE_VALUE) {
            refusal = win32::last_error_reason();
            return nullptr;
        }
        std::unique_ptr<Staged_File> staged(new Staged_File(handle, std::move(path), file));
        std::error_code unchanged;
        if (exists)
            fs::permissions(staged->m_path, status.permissions(), unchanged);
        if (!unchanged)
            return staged;
        refusal = unchanged.message();
        return nullptr;
    }
    refusal = "no free name for a new file beside it";
    return nullptr;
}

Staged_File::Staged_File(HANDLE handle, std::string path, std::string target) noexcept
    : m_handle(handle), m_path(std::move(path)), m_target(std::move(target)) {}

Staged_File::~Staged_File() {
    discard();
}

std::size_t Staged_File::write(const void* bytes, std::size_t count) noexcept {
    DWORD written = 0;
    if (m_handle == INVALID_HANDLE_VALUE || count > std::numeric_limits<DWORD>::max() ||
        !WriteFile(m_handle, bytes, static_cast<DWORD>(count), &written, nullptr))
        return 0;
    return written;
}

bool Staged_File::keep() {
    if (!close())
        return false;
    std::error_code error;
    fs::rename(m_path, m_target, error);
    if (!error)
        return true;
    DeleteFileW(windows_path(m_path).c_str());
    return false;
}

void Staged_File::discard() noexcept {
    if (close())
        DeleteFileW(windows_path(m_path).c_str());
}

bool Staged_File::close() noexcept {
    if (m_handle == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(m_handle);
    m_handle = INVALID_HANDLE_VALUE;
    return true;
}

} // namespace plothost
