/*
 * Builds the text of a failure's reason. A remembered errno gives its strerror text first. Failing
 * that, a few codes with no errno get fixed texts, then the strerror text of the errno the code
 * maps back to, and finally the bare number.
 */
#include "win32/error_text.h"

#include <cerrno>
#include <cstring>

namespace win32 {

namespace {

// The errno a Windows code stands for first; 0 for codes of no file call.
int errno_of(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_MOD_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
        return EACCES;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
        return ENOSPC;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_NOT_ENOUGH_MEMORY:
        return ENOMEM;
    case ERROR_INVALID_HANDLE:
        return EBADF;
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    default:
        return 0;
    }
}

// GNU strerror_r returns a pointer either into buffer or to a static text; both are copied into
// the std::string before buffer goes out of scope.
std::string errno_text(int errno_value) {
    char buffer[256];
    // The GNU strerror_r, which may answer with a text of its own.
    return ::strerror_r(errno_value, buffer, sizeof buffer);
}

} // namespace

std::string error_reason(DWORD error, int errno_value) {
    // A remembered errno wins over the code, so an ERROR_ACCESS_DENIED made from EROFS reads
    // "Read-only file system" rather than the EACCES text.
    if (errno_value != 0)
        return errno_text(errno_value);
    switch (error) {
    case ERROR_SHARING_VIOLATION:
        return "In use by another process";
    case ERROR_BAD_FILE_TYPE:
        return "Not a regular file";
    case ERROR_PIPE_NOT_CONNECTED:
        return "No reader has the FIFO open";
    case ERROR_BAD_EXE_FORMAT:
        return "Not a shared object";
    default:
        break;
    }
    // With no errno, ERROR_DISK_FULL maps back to ENOSPC and gives its text; a code with no entry,
    // such as 9999, gives "system error 9999".
    if (const int equivalent = errno_of(error))
        return errno_text(equivalent);
    return "system error " + std::to_string(error);
}

std::string last_error_reason() {
    // Pairs the current last error with the errno remembered when it was set.
    return error_reason(GetLastError(), last_errno());
}

} // namespace win32
