// Open files of this process: each one a descriptor with the access and share
// mode it was opened with, so that conflicting opens are refused as on the
// target. Handles name open files for the API.
#pragma once

#include "win32/types.h"

#include <memory>
#include <string_view>
#include <sys/types.h>

namespace win32 {

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

    int get() const { return fd_; }
    bool valid() const { return fd_ >= 0; }

  private:
    int fd_;
};

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

// Registered with the share modes while it lives.
class OpenFile {
  public:
    OpenFile(FileDescriptor fd, DWORD access, DWORD share, FileIdentity identity);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int fd() const { return fd_.get(); }
    DWORD access() const { return access_; }
    DWORD share() const { return share_; }
    const FileIdentity& identity() const { return identity_; }

  private:
    FileDescriptor fd_;
    DWORD access_;
    DWORD share_;
    FileIdentity identity_;
};

// Opens by CreateFileW's rules (access GENERIC_READ and GENERIC_WRITE, the
// FILE_SHARE_ bits, the five dispositions). Null with the last error set on
// failure; on success the last error is ERROR_ALREADY_EXISTS when CREATE_ALWAYS
// or OPEN_ALWAYS found the file, else ERROR_SUCCESS. No open waits: reading
// needs a regular file (else ERROR_BAD_FILE_TYPE), and a FIFO without a
// reader is ERROR_PIPE_NOT_CONNECTED. A file it creates gets `create_mode`
// (less the umask).
std::shared_ptr<OpenFile> open_file(std::u16string_view windows_path, DWORD access, DWORD share,
                                    DWORD disposition, mode_t create_mode = 0666);

// Removes the file unless an open of it withholds FILE_SHARE_DELETE. Sets the
// last error on failure.
bool delete_file(std::u16string_view windows_path);

// What a move did: a failed folder sync comes after the rename.
enum class MoveOutcome { not_moved, moved, moved_unsynced };

// Renames `from` to `to` by MoveFileExW's rules, replacing `to` when
// `replace`; with `write_through` the folders are synced afterwards. Sets the
// last error unless it is `moved`.
MoveOutcome move_file(std::u16string_view from, std::u16string_view to, bool replace,
                      bool write_through);

// What the name itself is: a symbolic link is FILE_ATTRIBUTE_REPARSE_POINT
// whatever it points to. INVALID_FILE_ATTRIBUTES with the last error set on
// failure.
DWORD file_attributes(std::u16string_view windows_path);

HANDLE add_handle(std::shared_ptr<OpenFile> file);
// Null (last error ERROR_INVALID_HANDLE) for anything but an open handle.
std::shared_ptr<OpenFile> file_of(HANDLE handle);
bool close_handle(HANDLE handle);

} // namespace win32
