// Preloaded into a host run: every anonymous mapping of at least
// E2E_REFUSE_MAPPINGS_FROM bytes fails with ENOMEM, as on a machine without
// that memory. Other mappings are made as usual.
#include <dlfcn.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdlib>

namespace {

bool refused(size_t length, int flags) {
    const char* from = std::getenv("E2E_REFUSE_MAPPINGS_FROM");
    return (flags & MAP_ANONYMOUS) != 0 && from != nullptr && from[0] != '\0' &&
           length >= std::strtoull(from, nullptr, 10);
}

} // namespace

extern "C" void* mmap(void* address, size_t length, int protection, int flags, int fd,
                      off_t offset) {
    using Mmap = void* (*)(void*, size_t, int, int, int, off_t);
    static const Mmap real = reinterpret_cast<Mmap>(dlsym(RTLD_NEXT, "mmap"));
    if (refused(length, flags)) {
        errno = ENOMEM;
        return MAP_FAILED;
    }
    return real(address, length, protection, flags, fd, offset);
}
