#include "run_lock.h"

#include "exclusive_lock.h"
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

Run_Lock::Run_Lock(std::string lock_file, const std::string& what, const std::string& in_use)
    : m_path(std::move(lock_file)) {
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        const int descriptor =
            ::open(m_path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (descriptor < 0)
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(errno) + "; nothing was changed");
        const Lock_Outcome outcome = lock_exclusively(descriptor);
        const int error = errno;
        if (outcome == Lock_Outcome::taken && names_descriptor(m_path, descriptor)) {
            m_descriptor = descriptor;
            return;
        }
        if (outcome == Lock_Outcome::held_elsewhere) {
            const Host_Error refusal = held_elsewhere(descriptor, what, in_use);
            ::close(descriptor);
            throw refusal;
        }
        ::close(descriptor);
        if (outcome == Lock_Outcome::failed)
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(error) + "; nothing was changed");
    }
    throw File_Error(m_path, "cannot lock " + what,
                     "the lock file keeps being replaced; nothing was changed");
}

Run_Lock::~Run_Lock() {
    ::unlink(m_path.c_str());
    ::close(m_descriptor);
}

std::string lock_file_beside(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::path file = fs::weakly_canonical(path, error);
    if (error)
        file = path;
    return (file.parent_path() / ("." + file.filename().string() + ".lock")).string();
}

} // namespace plothost
