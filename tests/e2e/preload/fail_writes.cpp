// Preloaded into a host run: hooks, each acting on the files whose path
// holds the text of its variable; other files are written and renamed as
// usual.
// - E2E_FAIL_WRITES_TO: every write fails with ENOSPC, as on a full disk;
//   with E2E_FREE_BYTES, only once that many bytes in all were written to
//   such files, as on a disk with that much room.
// - E2E_FAIL_RENAMES_OF: every rename fails with EBUSY.
// - E2E_SIGNAL_AT_RENAME_OF: a rename first sends the process the signal
//   numbered E2E_SIGNAL (SIGKILL when unset).
// - E2E_HOLD_RENAME_OF: a rename first waits until the file E2E_HOLD_UNTIL
//   exists (at most 60 seconds).
// - E2E_SIGNAL_AT_WRITE_TO: the first write first sends the process the
//   signal E2E_SIGNAL.
// - E2E_HOLD_WRITE_TO: the first write first writes the process id to the
//   file E2E_HELD_AT, when set, then waits until E2E_HOLD_UNTIL exists (at
//   most 60 seconds).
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

// The path of the file open at `fd`; empty when it cannot be told.
struct Written_Path {
    explicit Written_Path(int fd) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        const ssize_t length = readlink(link, path, sizeof path - 1);
        path[length > 0 ? length : 0] = '\0';
    }
    char path[4096];
};

void send_signal() {
    const char* signal = std::getenv("E2E_SIGNAL");
    kill(getpid(), signal != nullptr ? std::atoi(signal) : SIGKILL);
}

void hold() {
    for (int wait = 0; wait < 6000 && access(std::getenv("E2E_HOLD_UNTIL"), F_OK) != 0; ++wait)
        usleep(10000);
}

void say_held() {
    const char* held_at = std::getenv("E2E_HELD_AT");
    if (held_at == nullptr)
        return;
    if (std::FILE* file = std::fopen(held_at, "w")) {
        std::fprintf(file, "%d", static_cast<int>(getpid()));
        std::fclose(file);
    }
}

// What a disk with E2E_FREE_BYTES of room takes of `count` bytes; -1 when
// there is no such room.
long long room_for(size_t count) {
    static const char* free_bytes = std::getenv("E2E_FREE_BYTES");
    static long long room = free_bytes != nullptr ? std::atoll(free_bytes) : 0;
    if (free_bytes == nullptr)
        return -1;
    const long long taken = room < static_cast<long long>(count) ? room : count;
    room -= taken;
    return taken;
}

} // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    static bool signalled = false;
    static bool held = false;
    const Written_Path file(fd);
    if (!signalled && holds(file.path, "E2E_SIGNAL_AT_WRITE_TO")) {
        signalled = true;
        send_signal();
    }
    if (!held && holds(file.path, "E2E_HOLD_WRITE_TO")) {
        held = true;
        say_held();
        hold();
    }
    if (holds(file.path, "E2E_FAIL_WRITES_TO")) {
        const long long room = room_for(count);
        if (room <= 0) {
            errno = ENOSPC;
            return -1;
        }
        count = static_cast<size_t>(room);
    }
    return real(fd, bytes, count);
}

extern "C" int rename(const char* from, const char* to) {
    using Rename = int (*)(const char*, const char*);
    static const Rename real = reinterpret_cast<Rename>(dlsym(RTLD_NEXT, "rename"));
    if (holds(from, "E2E_SIGNAL_AT_RENAME_OF"))
        send_signal();
    if (holds(from, "E2E_HOLD_RENAME_OF"))
        hold();
    if (holds(from, "E2E_FAIL_RENAMES_OF")) {
        errno = EBUSY;
        return -1;
    }
    return real(from, to);
}
