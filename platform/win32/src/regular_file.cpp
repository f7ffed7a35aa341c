/*
 * Opens a host path only when it names a regular file, returning its descriptor and size, and
 * reads exact byte ranges with pread, which leaves the descriptor's file offset untouched.
 */
#include "regular_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32 {

RegularFile open_regular_file(const std::string& host_path) {
    // Non-blocking, so that opening a FIFO returns at once to be refused.
    FileDescriptor fd(open(host_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    // A failed open, a failed fstat or a non-regular type (directory, FIFO, device) all yield the
    // default RegularFile, whose fd is invalid and whose size is 0.
    if (!fd.valid() || fstat(fd.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return {};
    return {std::move(fd), static_cast<std::uint64_t>(status.st_size)};
}

bool read_exactly_at(int fd, std::uint64_t offset, void* out, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got = pread(fd, static_cast<char*>(out) + done, size - done,
                                  static_cast<off_t>(offset + done));
        // A signal interrupting pread retries it; a return of 0 (end of file reached early) or any
        // other error fails the whole read.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace win32
