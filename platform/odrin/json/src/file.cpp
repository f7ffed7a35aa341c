/*
 * Reads a whole file into a string and writes a string as a whole file through the Windows file
 * API. Every failed step becomes a File_Error carrying the fault kind, the system error code and
 * the errno. A small handle owner closes the file on each exit path, including those where fail
 * throws.
 */
#include "odrjson/json_file.h"

#include "win32/error_text.h"
#include "win32/file.h"

#include <cstdint>
#include <limits>

namespace odrjson {

namespace {

// An open file handle, closed on every path.
class File {
  public:
    explicit File(HANDLE handle) noexcept : m_handle(handle) {}
    ~File() {
        if (is_open())
            CloseHandle(m_handle);
    }
    // Copying is deleted so that one handle is closed once.
    File(const File&) = delete;
    File& operator=(const File&) = delete;
    bool is_open() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }
    HANDLE get() const noexcept { return m_handle; }

  private:
    HANDLE m_handle;
};

// The failed call's last error, with the errno behind it.
[[noreturn]] void fail(File_Error::Fault fault, const char* what) {
    // The last error is read while the exception is built, before the File destructor's
    // CloseHandle runs during unwinding.
    throw File_Error(fault, GetLastError(), what, win32::last_errno());
}

} // namespace

std::string File_Error::reason() const {
    return win32::error_reason(m_system_error, m_system_errno);
}

std::string read_file(const WCHAR* path, std::size_t largest) {
    using Fault = File_Error::Fault;
    const File file(CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    // An open failure with ERROR_BAD_FILE_TYPE is reported as not_a_file; any other open failure
    // is reported as cannot_open.
    if (!file.is_open() && GetLastError() == ERROR_BAD_FILE_TYPE)
        fail(Fault::not_a_file, "is not a regular file");
    if (!file.is_open())
        fail(Fault::cannot_open, "cannot be opened");
    DWORD high = 0;
    const DWORD low = GetFileSize(file.get(), &high);
    // INVALID_FILE_SIZE can be a real low half of a size, so it counts as failure only with a
    // nonzero last error.
    if (low == INVALID_FILE_SIZE && GetLastError() != ERROR_SUCCESS)
        fail(Fault::cannot_read, "cannot be read");
    // Example: high 1 and low 16 give 4294967312 bytes.
    const std::uint64_t size = std::uint64_t{high} << 32 | low;
    // The size must fit both the caller's limit and one ReadFile count; too_large carries system
    // error 0 because no call failed.
    if (size > largest || size > std::numeric_limits<DWORD>::max())
        throw File_Error(Fault::too_large, 0, "is too large");
    std::string bytes(static_cast<std::size_t>(size), '\0');
    DWORD read = 0;
    // An empty file skips ReadFile; a short read fails instead of returning a truncated text.
    if (size != 0 &&
        (!ReadFile(file.get(), bytes.data(), static_cast<DWORD>(size), &read, nullptr) ||
         read != size))
        fail(Fault::cannot_read, "cannot be read");
    return bytes;
}

void write_file(const WCHAR* path, std::string_view bytes) {
    using Fault = File_Error::Fault;
    // CREATE_ALWAYS truncates an existing file, and share mode 0 keeps others out while it is
    // written.
    const File file(CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.is_open())
        fail(Fault::cannot_create, "cannot be created");
    DWORD written = 0;
    // Sizes beyond a DWORD are refused before the cast could cut them; a short write fails as
    // well.
    if (bytes.size() > std::numeric_limits<DWORD>::max() ||
        !WriteFile(file.get(), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) ||
        written != bytes.size())
        fail(Fault::cannot_write, "cannot be written");
}

} // namespace odrjson
