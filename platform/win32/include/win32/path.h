// Splitting and composing paths in Windows form ('\' and '/' both separate).
#pragma once

#include "win32/types.h"

#include <cerrno>

extern "C" {
// Splits a path into drive ("X:"), directory (with its trailing separator),
// file name and extension (with its dot). A null buffer with size 0 skips a
// part. Returns 0, EINVAL for bad arguments or ERANGE when a part does not
// fit its buffer; on error every given buffer is emptied.
errno_t _wsplitpath_s(LPCWSTR path, LPWSTR drive, size_t drive_size, LPWSTR dir, size_t dir_size,
                      LPWSTR fname, size_t fname_size, LPWSTR ext, size_t ext_size);
// Composes drive, directory, file name and extension, inserting the colon
// after the drive letter, a '\' after a directory that lacks a separator and
// the dot before an extension that lacks one. A path that does not fit (with
// its terminator) is ERANGE and leaves the buffer empty.
errno_t _wmakepath_s(LPWSTR path, size_t size, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname,
                     LPCWSTR ext);
// _wmakepath_s into a buffer of MAX_PATH characters.
errno_t _wmakepath(LPWSTR path, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext);
}
