#include "held_port.h"

#include "exclusive_lock.h"
#include "host_error.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace plothost {

namespace {

constexpr auto port_poll_interval = std::chrono::milliseconds(50);
constexpr const char* held_by_a_plot = "is in use by another plot";

std::string port_text(const std::string& path) {
    return "the port " + path;
}

bool is_fifo(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// The device opened as it is, for writing; without a reader a FIFO cannot
// be opened for writing without blocking (ENXIO), so it is tried again
// until the deadline.
int open_device(const std::string& path) {
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::seconds(port_wait_seconds);
    for (;;) {
        const int device = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        const int error = errno;
        if (device >= 0)
            return device;
        if (error != ENXIO || !is_fifo(path))
            throw File_Error(path, "cannot open the port", errno_reason(error));
        if (std::chrono::steady_clock::now() >= deadline)
            throw Host_Error(port_text(path) + " is a FIFO that no reader opened within " +
                             std::to_string(port_wait_seconds) + " seconds");
        std::this_thread::sleep_for(port_poll_interval);
    }
}

// Writes wait for the device again, as after a plain open, and the port is
// this plot's until the descriptor closes.
void hold_device(int device, const std::string& path) {
    const int flags = ::fcntl(device, F_GETFL);
    if (flags == -1 || ::fcntl(device, F_SETFL, flags & ~O_NONBLOCK) == -1)
        throw File_Error(path, "cannot open the port", errno_reason(errno));
    const Lock_Outcome outcome = lock_exclusively(device);
    const int error = errno;
    if (outcome == Lock_Outcome::held_elsewhere)
        throw held_elsewhere(device, port_text(path), held_by_a_plot);
    if (outcome == Lock_Outcome::failed)
        throw File_Error(path, "cannot lock the port", errno_reason(error));
}

} // namespace

Held_Port::Held_Port(const std::string& path, bool is_device)
    : m_device(is_device ? open_device(path) : -1) {
    if (is_device)
        hold_device(m_device.get(), path);
    else
        m_file_lock.emplace(lock_file_beside(path), port_text(path), held_by_a_plot);
}

} // namespace plothost
