// File calls for the Advanced Definitions document, each a thin wrapper of one
// Windows call; failures show only in the results.
#pragma once

#include "win32/file.h"

// Read access, others may read, and replace the file by renaming another over
// it: the reader keeps the file it opened, whole. Existing files only. The
// invalid handle value on failure.
HANDLE OpenFileForRead(LPCWSTR path);
// Write access, shared with no one; only a file that did not exist, so a
// link at `path` is never followed (ERROR_FILE_EXISTS).
HANDLE CreateNewFile(LPCWSTR path, SECURITY_ATTRIBUTES* security);
// The low 32 bits of the size.
DWORD GetFileLength(HANDLE file);
// n when all n bytes were read (written), else 0.
DWORD ReadWholeBuffer(HANDLE file, void* buffer, DWORD n);
DWORD WriteWholeBuffer(HANDLE file, const void* buffer, DWORD n);
BOOL CloseFileHandle(HANDLE file);

// Closes the handle it holds at the end of its scope.
class Definition_File {
  public:
    explicit Definition_File(HANDLE handle) noexcept : handle_(handle) {}
    ~Definition_File();
    Definition_File(const Definition_File&) = delete;
    Definition_File& operator=(const Definition_File&) = delete;

    bool is_open() const noexcept { return handle_ != INVALID_HANDLE_VALUE; }
    HANDLE get() const noexcept { return handle_; }

  private:
    HANDLE handle_;
};
