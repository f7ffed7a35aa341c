// Files through handles, with share modes honoured among the handles of this
// process and, for regular files, of other processes. A new file takes the
// mode of the security attributes' descriptor (win32/security.h). Only regular files are
// opened for reading; devices and FIFOs (printer ports) for writing, and no
// open waits for the other end.
#pragma once

#include "win32/types.h"

#define GENERIC_READ 0x80000000UL
#define GENERIC_WRITE 0x40000000UL

#define FILE_SHARE_READ 0x00000001UL
#define FILE_SHARE_WRITE 0x00000002UL
#define FILE_SHARE_DELETE 0x00000004UL

#define CREATE_NEW 1
#define CREATE_ALWAYS 2
#define OPEN_EXISTING 3
#define OPEN_ALWAYS 4
#define TRUNCATE_EXISTING 5

#define FILE_ATTRIBUTE_DIRECTORY 0x00000010UL
#define FILE_ATTRIBUTE_NORMAL 0x00000080UL
#define FILE_ATTRIBUTE_REPARSE_POINT 0x00000400UL
#define INVALID_FILE_ATTRIBUTES (static_cast<DWORD>(0xFFFFFFFF))

#define FILE_BEGIN 0
#define FILE_CURRENT 1
#define FILE_END 2

#define MOVEFILE_REPLACE_EXISTING 0x00000001UL
#define MOVEFILE_WRITE_THROUGH 0x00000008UL

#define INVALID_SET_FILE_POINTER (static_cast<DWORD>(-1))
#define INVALID_FILE_SIZE (static_cast<DWORD>(0xFFFFFFFF))

struct SECURITY_ATTRIBUTES {
    DWORD nLength;
    LPVOID lpSecurityDescriptor;
    BOOL bInheritHandle;
};
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

// 100-nanosecond intervals since 1601-01-01 (UTC).
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};

struct WIN32_FIND_DATAW {
    DWORD dwFileAttributes;
    FILETIME ftCreationTime;
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    DWORD nFileSizeHigh;
    DWORD nFileSizeLow;
    DWORD dwReserved0;
    DWORD dwReserved1;
    WCHAR cFileName[MAX_PATH];
    WCHAR cAlternateFileName[14];
};
static_assert(sizeof(WIN32_FIND_DATAW) == 592);
static_assert(offsetof(WIN32_FIND_DATAW, ftLastWriteTime) == 20);
static_assert(offsetof(WIN32_FIND_DATAW, cFileName) == 44);
using LPWIN32_FIND_DATAW = WIN32_FIND_DATAW*;

// Asynchronous I/O is not offered; the structure exists for the signatures.
struct OVERLAPPED;
using LPOVERLAPPED = OVERLAPPED*;

extern "C" {
HANDLE CreateFileW(LPCWSTR file_name, DWORD desired_access, DWORD share_mode,
                   LPSECURITY_ATTRIBUTES security, DWORD creation_disposition,
                   DWORD flags_and_attributes, HANDLE template_file);
BOOL ReadFile(HANDLE file, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read,
              LPOVERLAPPED overlapped);
BOOL WriteFile(HANDLE file, LPCVOID buffer, DWORD bytes_to_write, LPDWORD bytes_written,
               LPOVERLAPPED overlapped);
DWORD SetFilePointer(HANDLE file, LONG distance, PLONG distance_high, DWORD move_method);
DWORD GetFileSize(HANDLE file, LPDWORD size_high);
// Writes what the file holds through to the disk; needs write access.
BOOL FlushFileBuffers(HANDLE file);
BOOL CloseHandle(HANDLE object);
BOOL CopyFileW(LPCWSTR existing_file, LPCWSTR new_file, BOOL fail_if_exists);
BOOL DeleteFileW(LPCWSTR file_name);
// Renames within one volume (else ERROR_NOT_SAME_DEVICE), in one step: the
// new name always names a whole file, the old one or the moved one. A link
// at either name is moved or replaced itself, never followed. An existing
// new name is replaced only with MOVEFILE_REPLACE_EXISTING (else
// ERROR_ALREADY_EXISTS), never when it is a folder or open without
// FILE_SHARE_DELETE (ERROR_ACCESS_DENIED); the file moved must not be open
// without FILE_SHARE_DELETE either (ERROR_SHARING_VIOLATION). With
// MOVEFILE_WRITE_THROUGH it returns once the move is on the disk. No other
// flag is offered.
BOOL MoveFileExW(LPCWSTR existing_file, LPCWSTR new_file, DWORD flags);
// A symbolic link reports FILE_ATTRIBUTE_REPARSE_POINT: the link itself is
// described, not what it points to.
DWORD GetFileAttributesW(LPCWSTR file_name);
// The entries of one folder whose names match the pattern's last part, in
// which '*' stands for any run of characters and '?' for one, without regard
// to case ("." and ".." are never found). The creation time is the time of
// the last change of the entry itself. ERROR_FILE_NOT_FOUND when nothing
// matches, ERROR_PATH_NOT_FOUND when the folder is missing; a name that does
// not fit cFileName is skipped. The search is ended by FindClose.
HANDLE FindFirstFileW(LPCWSTR file_name, LPWIN32_FIND_DATAW find_data);
// The next match; ERROR_NO_MORE_FILES after the last.
BOOL FindNextFileW(HANDLE find_file, LPWIN32_FIND_DATAW find_data);
BOOL FindClose(HANDLE find_file);
// The user's private temporary folder, in Windows form with a trailing
// backslash. Returns its length, or the size needed (terminator included)
// when the buffer is too small; 0 on failure. The first call that finds one
// decides it for the process: every later call answers that folder, or
// fails while it is no longer a private folder of the user, never another.
DWORD GetTempPathW(DWORD buffer_length, LPWSTR buffer);
}
