/*
 * Maps errno values onto the Windows codes the file calls report. Several errno values share one
 * code, and any value not listed becomes ERROR_GEN_FAILURE.
 */
#include "errno_map.h"

#include <cerrno>

namespace win32 {

DWORD error_from_errno(int error_number) {
    switch (error_number) {
    case 0:
        return ERROR_SUCCESS;
    case ENOENT:
        return ERROR_FILE_NOT_FOUND;
    case ENOTDIR:
        return ERROR_PATH_NOT_FOUND;
    case EACCES:
    case EPERM:
    // Opening a directory, writing on a read-only file system and a symbolic-link loop all come
    // out as ERROR_ACCESS_DENIED.
    case EISDIR:
    case EROFS:
    case ELOOP:
        return ERROR_ACCESS_DENIED;
    case EEXIST:
        return ERROR_FILE_EXISTS;
    case ENOSPC:
    // A full disk and an exhausted quota both read as ERROR_DISK_FULL.
    case EDQUOT:
        return ERROR_DISK_FULL;
    case ENAMETOOLONG:
        return ERROR_FILENAME_EXCED_RANGE;
    case EMFILE:
    case ENFILE:
        return ERROR_TOO_MANY_OPEN_FILES;
    case ENOMEM:
        return ERROR_NOT_ENOUGH_MEMORY;
    case EBADF:
        return ERROR_INVALID_HANDLE;
    case EINVAL:
        return ERROR_INVALID_PARAMETER;
    default:
        return ERROR_GEN_FAILURE;
    }
}

} // namespace win32
