#include "run_lock.h"

#include "host_error.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace plothost {

namespace {

// A lock file removed by its last holder and made anew by another run
// between our open and our lock is opened again.
constexpr int lock_attempts = 8;

bool names_descriptor(const std::string& path, int descriptor) {
    struct stat named {
    }, held{};
    return ::stat(path.c_str(), &named) == 0 && ::fstat(descriptor, &held) == 0 &&
           named.st_dev == held.st_dev && named.st_ino == held.st_ino;
}

} // namespace

Run_Lock::Run_Lock(std::string lock_file, const std::string& what) : m_path(std::move(lock_file)) {
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        const int descriptor =
            ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(errno) + "; nothing was changed");
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        if (::fcntl(descriptor, F_SETLK, &lock) != 0) {
            const int error = errno;
            struct flock holder = lock;
            const bool held = (error == EACCES || error == EAGAIN) &&
                              ::fcntl(descriptor, F_GETLK, &holder) == 0 &&
                              holder.l_type != F_UNLCK;
            ::close(descriptor);
            if (held)
                throw Host_Error(what + " is being configured by another run (process " +
                                 std::to_string(holder.l_pid) +
                                 "); nothing was changed: try again once it has ended");
            if (error == EACCES || error == EAGAIN)
                continue; // let go in between
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(error) + "; nothing was changed");
        }
        if (names_descriptor(m_path, descriptor)) {
            m_descriptor = descriptor;
            return;
        }
        ::close(descriptor);
    }
    throw File_Error(m_path, "cannot lock " + what,
                     "the lock file keeps being replaced; nothing was changed");
}

Run_Lock::~Run_Lock() {
    ::unlink(m_path.c_str());
    ::close(m_descriptor);
}

std::string configuration_lock_file(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file = fs::weakly_canonical(path, error);
    if (error)
        file = path;
    return (file.parent_path() / ("." + file.filename().string() + ".lock")).string();
}

} // namespace plothost
