#include "share_locks.h"

#include "win32/file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace win32 {

namespace {

// One range of lock bytes per right held and per sharing withheld. An open
// that can read holds a shared lock on a range's first byte; one that can
// only write holds a write lock on a byte of the range of its own.
enum class ShareRange {
    holds_read,
    holds_write,
    holds_delete,
    withholds_read,
    withholds_write,
    withholds_delete
};

constexpr off_t lock_base = off_t{1} << 62;
constexpr off_t range_length = 4096;

struct flock range_lock(short type, ShareRange range, off_t offset, off_t length) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = lock_base + static_cast<off_t>(range) * range_length + offset;
    lock.l_len = length;
    return lock;
}

enum class Hold { taken, unavailable };

Hold hold(int fd, bool readable, ShareRange range) {
    if (readable) {
        struct flock lock = range_lock(F_RDLCK, range, 0, 1);
        return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? Hold::taken : Hold::unavailable;
    }
    for (off_t offset = 1; offset < range_length; ++offset) {
        struct flock lock = range_lock(F_WRLCK, range, offset, 1);
        if (fcntl(fd, F_OFD_SETLK, &lock) == 0)
            return Hold::taken;
        if (errno != EAGAIN && errno != EACCES)
            break;
    }
    return Hold::unavailable;
}

// Locks of this descriptor's own open never count.
bool held_elsewhere(int fd, ShareRange range) {
    struct flock lock = range_lock(F_WRLCK, range, 0, range_length);
    return fcntl(fd, F_OFD_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
}

struct ShareNeed {
    bool applies;
    ShareRange held;        // what this open holds
    ShareRange conflicting; // what another open must not hold then
};

} // namespace

bool take_share_locks(int fd, int mode, DWORD access, DWORD share) {
    using enum ShareRange;
    const ShareNeed needs[] = {
        {(access & GENERIC_READ) != 0, holds_read, withholds_read},
        {(access & GENERIC_WRITE) != 0, holds_write, withholds_write},
        {!(share & FILE_SHARE_READ), withholds_read, holds_read},
        {!(share & FILE_SHARE_WRITE), withholds_write, holds_write},
        {!(share & FILE_SHARE_DELETE), withholds_delete, holds_delete},
    };
    const bool readable = (mode & O_ACCMODE) != O_WRONLY;
    // Every lock is taken before any is looked at: of two opens racing, the
    // later to look sees the other.
    for (const ShareNeed& need : needs)
        if (need.applies && hold(fd, readable, need.held) == Hold::unavailable)
            return true;
    for (const ShareNeed& need : needs)
        if (need.applies && held_elsewhere(fd, need.conflicting))
            return false;
    return true;
}

DeleteHold::DeleteHold(const std::string& host_path, const struct stat& status)
    : fd_(S_ISREG(status.st_mode)
              ? open(host_path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)
              : -1) {
    struct stat opened {};
    if (!fd_.valid() || fstat(fd_.get(), &opened) != 0 || opened.st_dev != status.st_dev ||
        opened.st_ino != status.st_ino)
        return; // nothing to tell other processes
    if (hold(fd_.get(), true, ShareRange::holds_delete) == Hold::taken)
        refused_ = held_elsewhere(fd_.get(), ShareRange::withholds_delete);
}

} // namespace win32
