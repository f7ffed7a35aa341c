#include "exclusive_lock.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace plothost {

namespace {

// The process holding a whole-file lock of the file, from the system's list
// of locks: "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF", the device's
// major and minor numbers in hex, the inode's number in decimal; a waiter's
// line has "->" after the number.
std::optional<long> lock_holder(int descriptor) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0)
        return std::nullopt;
    std::ifstream locks("/proc/locks");
    for (std::string line; std::getline(locks, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, file;
        long process = 0;
        if (!(fields >> number >> kind) || kind != "FLOCK" ||
            !(fields >> mode >> access >> process >> file))
            continue;
        unsigned major_number = 0, minor_number = 0;
        unsigned long long inode = 0;
        char end = '\0';
        if (std::sscanf(file.c_str(), "%x:%x:%llu%c", &major_number, &minor_number, &inode, &end) ==
                3 &&
            major_number == major(status.st_dev) && minor_number == minor(status.st_dev) &&
            inode == status.st_ino && process > 0)
            return process;
    }
    return std::nullopt;
}

} // namespace

Lock_Outcome lock_exclusively(int descriptor) noexcept {
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK)
            return Lock_Outcome::held_elsewhere;
        if (errno != EINTR)
            return Lock_Outcome::failed;
    }
    return Lock_Outcome::taken;
}

Host_Error held_elsewhere(int descriptor, const std::string& what, const std::string& in_use,
                          std::optional<long> holder) {
    if (!holder)
        holder = lock_holder(descriptor);
    return Host_Error(what + " " + in_use +
                      (holder ? " (process " + std::to_string(*holder) + ")" : std::string()) +
                      "; nothing was changed: try again once it has ended");
}

} // namespace plothost
