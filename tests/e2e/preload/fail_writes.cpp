// Preloaded into a host run: every write to a file whose path holds the
// text in E2E_FAIL_WRITES_TO fails with ENOSPC, as on a full disk. Other
// files are written as usual.
#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

bool written_to_failing_file(int fd) {
    const char* part = std::getenv("E2E_FAIL_WRITES_TO");
    if (part == nullptr || part[0] == '\0')
        return false;
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return std::strstr(path, part) != nullptr;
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
