// Preloaded into a host run: every write to a file whose path holds the
// text in E2E_FAIL_WRITES_TO fails with ENOSPC, as on a full disk; every
// rename of a file whose path holds E2E_FAIL_RENAMES_OF fails with EBUSY,
// one of E2E_SIGNAL_AT_RENAME_OF first sends the process the signal
// numbered E2E_SIGNAL (SIGKILL when unset), and one of
// E2E_HOLD_RENAME_OF waits first until the file E2E_HOLD_UNTIL exists (at
// most 60 seconds). Other files are written and renamed as usual.
#include <dlfcn.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool holds(const char* path, const char* variable) {
    const char* part = std::getenv(variable);
    return part != nullptr && part[0] != '\0' && std::strstr(path, part) != nullptr;
}

bool written_to_failing_file(int fd) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return holds(path, "E2E_FAIL_WRITES_TO");
}

} // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    if (written_to_failing_file(fd)) {
        errno = ENOSPC;
        return -1;
    }
    return real(fd, bytes, count);
}

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (holds(from, "E2E_SIGNAL_AT_RENAME_OF")) {
        const char* signal = std::getenv("E2E_SIGNAL");
        kill(getpid(), signal != nullptr ? std::atoi(signal) : SIGKILL);
    }
    if (holds(from, "E2E_HOLD_RENAME_OF"))
        for (int wait = 0; wait < 6000 && access(std::getenv("E2E_HOLD_UNTIL"), F_OK) != 0; ++wait)
            usleep(10000);
    if (holds(from, "E2E_FAIL_RENAMES_OF")) {
        errno = EBUSY;
        return -1;
    }
    return real(from, to);
}
