// Preloaded into a host run: every write to a file whose path holds the
// text in E2E_FAIL_WRITES_TO fails with ENOSPC, as on a full disk; every
// rename of a file whose path holds E2E_FAIL_RENAMES_OF fails with EBUSY,
// one of E2E_SIGNAL_AT_RENAME_OF first sends the process the signal
// numbered E2E_SIGNAL (SIGKILL when unset), and one of
// E2E_HOLD_RENAME_OF waits first until the file E2E_HOLD_UNTIL exists (at
// most 60 seconds). Other files are written and renamed as usual.
//
// Writes: with E2E_FREE_BYTES, a write to a file of E2E_FAIL_WRITES_TO
// fails only once that many bytes in all were written to such files, as on
// a disk with that much room. The first write to a file whose path holds
// E2E_SIGNAL_AT_WRITE_TO first sends the process the signal E2E_SIGNAL;
// the first one to a file of E2E_HOLD_WRITE_TO first writes the process id
// to the file E2E_HELD_AT, when set, then waits until E2E_HOLD_UNTIL exists
// (at most 60 seconds).
//
// Folders: an fsync of a folder whose path holds E2E_FAIL_FOLDER_SYNC_OF
// fails with EIO; once a file was renamed into a folder whose path holds
// E2E_FAIL_FOLDER_OPEN_OF, an open (O_DIRECTORY) of it fails with EACCES, as
// the sync after the rename would in a folder of mode 0300 (listing a folder
// does not go through open). A stat, lstat, fstatat or
// statx of a path that ends in E2E_FAIL_STAT_OF fails with the errno
// numbered E2E_STAT_ERRNO (EIO when unset).
//
// E2E_HOLDS lists holds of a run in the order it passes them, separated by
// '|', each "open:TEXT" or "rename:TEXT", and E2E_HOLD_FOLDER names a
// folder: once the holds before it were passed, the n-th (from 1) holds
// the first open of a path, or rename from one, that holds TEXT. There the
// run makes "held-n" in that folder, holding its process id, and waits
// until "go-n" is there (at most 60 seconds).
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <unistd.h>

namespace {

bool holds(const char* path, const char* variable) {
    const char* part = std::getenv(variable);
    return part != nullptr && part[0] != '\0' && std::strstr(path, part) != nullptr;
}

bool ends_in(const char* path, const char* variable) {
    const char* end = std::getenv(variable);
    return path != nullptr && end != nullptr && end[0] != '\0' &&
           std::string_view(path).ends_with(end);
}

// The path of an open descriptor that holds the text of `variable`.
bool descriptor_holds(int fd, const char* variable) {
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[4096];
    const ssize_t length = readlink(link, path, sizeof path - 1);
    if (length <= 0)
        return false;
    path[length] = '\0';
    return holds(path, variable);
}

bool written_to_failing_file(int fd) {
    return descriptor_holds(fd, "E2E_FAIL_WRITES_TO");
}

bool is_folder(int fd) {
    struct stat status {};
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// True, with errno set, when the stat of the path is to fail.
bool stat_fails(const char* path) {
    if (!ends_in(path, "E2E_FAIL_STAT_OF"))
        return false;
    const char* number = std::getenv("E2E_STAT_ERRNO");
    errno = number != nullptr ? std::atoi(number) : EIO;
    return true;
}

// Set once a file was renamed into a folder of E2E_FAIL_FOLDER_OPEN_OF.
bool renamed_into_unopenable_folder = false;

template <typename Function> Function real_function(const char* name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

using Open = int (*)(const char*, int, ...);

Open real_open() {
    static const Open real = real_function<Open>("open");
    return real;
}

void wait_until_there(const std::string& file) {
    for (int wait = 0; wait < 6000 && access(file.c_str(), F_OK) != 0; ++wait)
        usleep(10000);
}

// Waits for the file E2E_HOLD_UNTIL names.
void hold_until_asked() {
    if (const char* until = std::getenv("E2E_HOLD_UNTIL"))
        wait_until_there(until);
}

void send_signal() {
    const char* signal = std::getenv("E2E_SIGNAL");
    kill(getpid(), signal != nullptr ? std::atoi(signal) : SIGKILL);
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

// The hold of E2E_HOLDS still to be passed, from 1.
std::atomic<int> next_hold{1};

// The n-th entry of E2E_HOLDS; empty when there is none.
std::string hold_entry(int n) {
    const char* holds = std::getenv("E2E_HOLDS");
    std::string rest = holds != nullptr ? holds : "";
    for (int entry = 1; entry < n && !rest.empty(); ++entry) {
        const std::size_t bar = rest.find('|');
        rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
    }
    return rest.substr(0, rest.find('|'));
}

// Holds the run when `call` ("open", "rename") of `path` is the next hold.
void hold_at(const char* call, const char* path) {
    const char* folder = std::getenv("E2E_HOLD_FOLDER");
    int n = next_hold.load();
    const std::string entry = hold_entry(n);
    const std::size_t colon = entry.find(':');
    if (folder == nullptr || colon == std::string::npos || entry.compare(0, colon, call) != 0 ||
        std::strstr(path, entry.c_str() + colon + 1) == nullptr ||
        !next_hold.compare_exchange_strong(n, n + 1))
        return;
    // Made whole under another name (renameat is not held), so that the
    // test never reads it half written.
    const std::string held = std::string(folder) + "/held-" + std::to_string(n);
    const std::string process = std::to_string(getpid());
    const int file = real_open()((held + ".part").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file >= 0) {
        const bool whole =
            ::write(file, process.data(), process.size()) == static_cast<ssize_t>(process.size());
        close(file);
        if (whole)
            renameat(AT_FDCWD, (held + ".part").c_str(), AT_FDCWD, held.c_str());
    }
    wait_until_there(std::string(folder) + "/go-" + std::to_string(n));
}

} // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t count) {
    using Write = ssize_t (*)(int, const void*, size_t);
    static const Write real = reinterpret_cast<Write>(dlsym(RTLD_NEXT, "write"));
    static bool signalled = false;
    static bool held = false;
    if (!signalled && descriptor_holds(fd, "E2E_SIGNAL_AT_WRITE_TO")) {
        signalled = true;
        send_signal();
    }
    if (!held && descriptor_holds(fd, "E2E_HOLD_WRITE_TO")) {
        held = true;
        say_held();
        hold_until_asked();
    }
    if (written_to_failing_file(fd)) {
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
    hold_at("rename", from);
    if (holds(from, "E2E_SIGNAL_AT_RENAME_OF"))
        send_signal();
    if (holds(from, "E2E_HOLD_RENAME_OF"))
        hold_until_asked();
    if (holds(from, "E2E_FAIL_RENAMES_OF")) {
        errno = EBUSY;
        return -1;
    }
    const int renamed = real(from, to);
    if (renamed == 0 && holds(to, "E2E_FAIL_FOLDER_OPEN_OF"))
        renamed_into_unopenable_folder = true;
    return renamed;
}

extern "C" int fsync(int fd) {
    static const auto real = real_function<int (*)(int)>("fsync");
    if (descriptor_holds(fd, "E2E_FAIL_FOLDER_SYNC_OF") && is_folder(fd)) {
        errno = EIO;
        return -1;
    }
    return real(fd);
}

extern "C" int open(const char* path, int flags, ...) {
    if (renamed_into_unopenable_folder && (flags & O_DIRECTORY) != 0 &&
        holds(path, "E2E_FAIL_FOLDER_OPEN_OF")) {
        errno = EACCES;
        return -1;
    }
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE
                            ? static_cast<mode_t>(va_arg(arguments, unsigned int))
                            : 0;
    va_end(arguments);
    hold_at("open", path);
    return real_open()(path, flags, mode);
}

extern "C" int stat(const char* path, struct stat* status) {
    static const auto real = real_function<int (*)(const char*, struct stat*)>("stat");
    return stat_fails(path) ? -1 : real(path, status);
}

extern "C" int lstat(const char* path, struct stat* status) {
    static const auto real = real_function<int (*)(const char*, struct stat*)>("lstat");
    return stat_fails(path) ? -1 : real(path, status);
}

extern "C" int fstatat(int folder, const char* path, struct stat* status, int flags) {
    static const auto real = real_function<int (*)(int, const char*, struct stat*, int)>("fstatat");
    return stat_fails(path) ? -1 : real(folder, path, status, flags);
}

extern "C" int statx(int folder, const char* path, int flags, unsigned int mask,
                     struct statx* status) {
    static const auto real =
        real_function<int (*)(int, const char*, int, unsigned int, struct statx*)>("statx");
    return stat_fails(path) ? -1 : real(folder, path, flags, mask, status);
}
