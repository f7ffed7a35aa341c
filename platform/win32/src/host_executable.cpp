/*
 * Gives the host executable's path in Windows form, and its folder. A test override, if one is
 * set, is checked under a mutex on every call. Otherwise the path read from /proc/self/exe is
 * returned; it is read once and cached.
 */
#include "host_executable.h"

#include "win32/host_path.h"
#include "win32/testing.h"

#include <mutex>
#include <unistd.h>

namespace win32 {

namespace {

std::mutex override_mutex;
std::u16string override_path;

std::u16string real_executable_path() {
    std::string path(4096, '\0');
    // A length equal to the buffer size may mean truncation, so it is treated as a failure and
    // gives an empty path.
    const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size())
        return {};
    path.resize(static_cast<std::size_t>(length));
    return to_windows_path(path);
}

} // namespace

std::u16string host_executable_path() {
    {
        std::lock_guard lock(override_mutex);
        if (!override_path.empty())
            return override_path;
    }
    // Computed on first use and cached, including an empty result.
    static const std::u16string real_path = real_executable_path();
    return real_path;
}

std::u16string host_executable_folder() {
    const std::u16string path = host_executable_path();
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string::npos ? std::u16string{} : path.substr(0, separator + 1);
}

namespace testing {

// Setting an empty string turns the override off, because only a non-empty override is used.
void set_host_executable_path(std::u16string windows_path) {
    std::lock_guard lock(override_mutex);
    override_path = std::move(windows_path);
}

} // namespace testing

} // namespace win32
