#include "run_lock.h"

#include "exclusive_lock.h"
#include "host_error.h"
#include "unique_descriptor.h"

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <filesystem>
#include <optional>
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

// Reading and writing for each class of users that may write the lock
// file's folder: whoever may configure there may lock there.
mode_t lock_file_mode(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    struct stat status {};
    mode_t mode = S_IRUSR | S_IWUSR;
    if (::stat(folder.empty() ? "." : folder.c_str(), &status) != 0)
        return mode;
    if (status.st_mode & S_IWGRP)
        mode |= S_IRGRP | S_IWGRP;
    if (status.st_mode & S_IWOTH)
        mode |= S_IROTH | S_IWOTH;
    return mode;
}

// The lock file, open for reading and writing, made when missing; not open
// (errno saying why) when it cannot be, EEXIST when another run made it
// meanwhile. An existing file is opened without O_CREAT, which the system
// may refuse for another user's file in a shared folder.
Unique_Descriptor open_lock_file(const std::string& path) {
    Unique_Descriptor existing(::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC));
    if (existing.is_open() || errno != ENOENT)
        return existing;
    const mode_t mode = lock_file_mode(path);
    Unique_Descriptor made(
        ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    // The mode whatever the umask; without it others may merely be refused.
    if (made.is_open())
        ::fchmod(made.get(), mode);
    return made;
}

// The holder's process id, as it wrote it after locking: still there when
// it has ended since, which the system's list of locks no longer tells.
std::optional<long> holder_in(int descriptor) {
    char text[16] = {};
    const ssize_t length = ::pread(descriptor, text, sizeof text - 1, 0);
    long process = 0;
    if (length <= 0 || std::from_chars(text, text + length, process).ec != std::errc{} ||
        process <= 0)
        return std::nullopt;
    return process;
}

// Replaces what the lock file holds by this process's id; when it cannot,
// the runs it refuses learn the holder from the system.
void write_holder(int descriptor) {
    const std::string process = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0)
        ::pwrite(descriptor, process.data(), process.size(), 0);
}

} // namespace

Run_Lock::Run_Lock(std::string lock_file, const std::string& what, const std::string& in_use)
    : m_path(std::move(lock_file)), m_descriptor(-1) {
    for (int attempt = 0; attempt < lock_attempts; ++attempt) {
        Unique_Descriptor file = open_lock_file(m_path);
        if (!file.is_open() && errno == EEXIST)
            continue; // made by another run since we looked
        if (!file.is_open())
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(errno) + "; nothing was changed");
        const Lock_Outcome outcome = lock_exclusively(file.get());
        if (outcome == Lock_Outcome::held_elsewhere)
            throw held_elsewhere(file.get(), what, in_use, holder_in(file.get()));
        if (outcome == Lock_Outcome::failed)
            throw File_Error(m_path, "cannot lock " + what,
                             errno_reason(errno) + "; nothing was changed");
        if (names_descriptor(m_path, file.get())) {
            write_holder(file.get());
            m_descriptor = file.release();
            return;
        }
        // Removed by the run that held it before: lock the one there now.
    }
    throw File_Error(m_path, "cannot lock " + what,
                     "the lock file keeps being replaced; nothing was changed");
}

Run_Lock::~Run_Lock() {
    // Only while it is held: a lock file another run made since is its own.
    if (names_descriptor(m_path, m_descriptor))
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
