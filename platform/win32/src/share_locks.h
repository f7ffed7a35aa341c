// Share modes between processes. Each open of a regular file takes locks of
// its open file description (OFD locks, on bytes far beyond any content)
// that tell other processes the access it holds and the sharing it
// withholds; the locks go when its descriptor closes.
#pragma once

#include "file_objects.h"
#include "win32/types.h"

#include <string>
#include <sys/stat.h>

namespace win32 {

// Takes the locks of an open with `access` and `share` on `fd` (opened with
// the open(2) flags `mode`), then looks for an open of another process that
// conflicts. False on a conflict; the locks then go with the descriptor.
// Where locks are not available only this process's opens count.
bool take_share_locks(int fd, int mode, DWORD access, DWORD share);

// The deletion of the file at `host_path` (of `status`), seen by other
// processes while it lives: refused when an open of another process
// withholds FILE_SHARE_DELETE. Only regular files are looked at.
class DeleteHold {
  public:
    DeleteHold(const std::string& host_path, const struct stat& status);

    bool refused() const { return refused_; }

  private:
    FileDescriptor fd_;
    bool refused_ = false;
};

} // namespace win32
