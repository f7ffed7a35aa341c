/*
 * Tracks the files this process has open so that opens, deletes and renames obey share modes.
 * Every live OpenFile sits in a registry of raw pointers, added by open_file and removed by its
 * destructor, and a separate table maps each handle to the shared_ptr that keeps its file alive.
 * open_file does its checks under the registry lock: it opens without blocking, rejects folders
 * and non-regular files opened for reading, checks the in-process share modes and the share locks,
 * and only then truncates and registers. delete_file and move_file take the same lock and refuse
 * while an open of the file withholds FILE_SHARE_DELETE.
 */
#include "file_objects.h"

#include "errno_map.h"
#include "file_faults.h"
#include "share_locks.h"
#include "win32/file.h"
#include "win32/host_path.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace win32 {

namespace {

constexpr DWORD generic_access = GENERIC_READ | GENERIC_WRITE;
constexpr DWORD share_bits = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// Both never destroyed: handles still open at exit stay valid to the end.
struct ShareRegistry {
    std::mutex lock;
    // open_file adds an entry after all its checks, and ~OpenFile erases it under the lock, so no
    // entry outlives its file.
    std::vector<const OpenFile*> files;
};
ShareRegistry& registry() {
    static ShareRegistry* const instance = new ShareRegistry;
    return *instance;
}

struct HandleTable {
    std::mutex lock;
    // A handle is the OpenFile's address, and its entry holds a reference until the handle is
    // closed.
    std::unordered_map<HANDLE, std::shared_ptr<OpenFile>> files;
};
HandleTable& handles() {
    static HandleTable* const instance = new HandleTable;
    return *instance;
}

// An open with access and share conflicts with an existing one when either
// side's share mode withholds what the other side's access needs.
bool conflicts(DWORD access, DWORD share, const OpenFile& existing) {
    // Existing open GENERIC_READ with FILE_SHARE_READ: a new GENERIC_WRITE open conflicts, because
    // write is not shared. A new GENERIC_READ open with FILE_SHARE_READ does not conflict, because
    // each side shares what the other reads.
    const auto refuses = [](DWORD wanted, DWORD allowed) {
        return ((wanted & GENERIC_READ) && !(allowed & FILE_SHARE_READ)) ||
               ((wanted & GENERIC_WRITE) && !(allowed & FILE_SHARE_WRITE));
    };
    return refuses(access, existing.share()) || refuses(existing.access(), share);
}

bool shared_with_all(const FileIdentity& identity, DWORD access, DWORD share) {
    // Compared by device and inode, so two names of one file (hard links) still conflict.
    for (const OpenFile* file : registry().files)
        if (file->identity() == identity && conflicts(access, share, *file))
            return false;
    return true;
}

// A missing file is ERROR_FILE_NOT_FOUND in an existing folder, else
// ERROR_PATH_NOT_FOUND.
DWORD missing_file_error(const std::string& host_path) {
    const std::filesystem::path parent = std::filesystem::path(host_path).parent_path();
    struct stat status {};
    // A bare name such as "a.txt" has an empty parent and counts as being in an existing folder;
    // "/x/y/a.txt" with no /x/y gives ERROR_PATH_NOT_FOUND.
    const bool folder_exists =
        parent.empty() || (stat(parent.c_str(), &status) == 0 && S_ISDIR(status.st_mode));
    return folder_exists ? ERROR_FILE_NOT_FOUND : ERROR_PATH_NOT_FOUND;
}

// Sets the last error of a call that failed on `error` at host_path.
// Opens never block: a FIFO opened for writing without a reader fails at
// once.
void fail_at(const std::string& host_path, int error) {
    struct stat status {};
    if (error == ENOENT)
        set_last_error_from(missing_file_error(host_path), error);
    else if (error == ENXIO && stat(host_path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode))
        set_last_error_from(ERROR_PIPE_NOT_CONNECTED, error);
    else
        set_last_error_from_errno(error);
}

struct Opened {
    FileDescriptor fd;
    bool existed = false;
    int error = 0;
};

// Opens, creating when the disposition allows, and tells whether the file
// was there before.
Opened open_descriptor(const std::string& host_path, int mode, DWORD disposition,
                       mode_t create_mode) {
    const bool may_create = disposition != OPEN_EXISTING && disposition != TRUNCATE_EXISTING;
    const bool must_create = disposition == CREATE_NEW;
    // With OPEN_ALWAYS, the plain open may get ENOENT and the O_EXCL create then get EEXIST when
    // another process made the file in between, so the next round opens it as existing. After
    // three such rounds the result is EEXIST.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // CREATE_NEW skips the plain open, so O_EXCL alone decides.
        if (!must_create) {
            FileDescriptor fd(open(host_path.c_str(), mode | O_CLOEXEC));
            if (fd.valid() || errno != ENOENT || !may_create)
                return {std::move(fd), true, fd.valid() ? 0 : errno};
        }
        FileDescriptor fd(
            open(host_path.c_str(), mode | O_CLOEXEC | O_CREAT | O_EXCL, create_mode));
        // existed is false here: the file was made by this call, so open_file neither truncates it
        // nor reports ERROR_ALREADY_EXISTS.
        if (fd.valid() || errno != EEXIST || must_create)
            return {std::move(fd), false, fd.valid() ? 0 : errno};
        // Created by someone else in between: open it as existing.
    }
    return {FileDescriptor{}, false, EEXIST};
}

void fail(DWORD error) {
    SetLastError(error);
}

// The host path of a file name that names something; none (with the last
// error set) for an empty or overlong name.
std::optional<std::string> named_host_path(std::u16string_view windows_path) {
    // Names longer than MAX_PATH - 1 code units are refused before mapping.
    if (windows_path.empty() || windows_path.size() > MAX_PATH - 1) {
        fail(windows_path.empty() ? ERROR_PATH_NOT_FOUND : ERROR_FILENAME_EXCED_RANGE);
        return std::nullopt;
    }
    return to_host_path(windows_path);
}

// No open of this process withholds FILE_SHARE_DELETE from the file.
bool may_remove(const struct stat& status) {
    // Only opens made through open_file in this process are seen here; the DeleteHold answers for
    // the rest.
    const FileIdentity identity{status.st_dev, status.st_ino};
    for (const OpenFile* file : registry().files)
        if (file->identity() == identity && !(file->share() & FILE_SHARE_DELETE))
            return false;
    return true;
}

// Syncs the folder that holds the file at `host_path`.
bool sync_folder_of(const std::string& host_path) {
    const std::filesystem::path folder = std::filesystem::path(host_path).parent_path();
    // An empty parent means the current folder.
    const FileDescriptor fd(
        open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.valid() && fsync(fd.get()) == 0;
}

// Why a rename failed.
DWORD move_error(const std::string& from, int error) {
    if (error == EXDEV)
        return ERROR_NOT_SAME_DEVICE;
    if (error == EEXIST)
        return ERROR_ALREADY_EXISTS;
    // Judged from the source's folder, since a missing source is what a move reports.
    if (error == ENOENT)
        return missing_file_error(from);
    return error_from_errno(error);
}

} // namespace

FileDescriptor::~FileDescriptor() {
    // A moved-from or failed descriptor holds -1 and is not closed.
    if (fd_ >= 0)
        close(fd_);
}

OpenFile::OpenFile(FileDescriptor fd, DWORD access, DWORD share, FileIdentity identity)
    : fd_(std::move(fd)), access_(access), share_(share), identity_(identity) {}

OpenFile::~OpenFile() {
    std::lock_guard lock(registry().lock);
    std::erase(registry().files, this);
}

std::shared_ptr<OpenFile> open_file(std::u16string_view windows_path, DWORD access, DWORD share,
                                    DWORD disposition, mode_t create_mode) {
    // Only the two generic rights and the three share bits are accepted, and TRUNCATE_EXISTING
    // also needs GENERIC_WRITE.
    if ((access & ~generic_access) != 0 || (share & ~share_bits) != 0 || disposition < CREATE_NEW ||
        disposition > TRUNCATE_EXISTING ||
        (disposition == TRUNCATE_EXISTING && !(access & GENERIC_WRITE))) {
        fail(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::optional<std::string> named = named_host_path(windows_path);
    if (!named)
        return nullptr;
    const std::string& host_path = *named;
    // CREATE_ALWAYS with GENERIC_WRITE alone opens O_RDWR, since truncation counts as both; access
    // 0 with OPEN_EXISTING opens O_RDONLY.
    const bool truncates = disposition == CREATE_ALWAYS || disposition == TRUNCATE_EXISTING;
    // Truncation needs a writable descriptor even for a handle without write access.
    const int mode = (access & GENERIC_WRITE) || truncates
                         ? ((access & GENERIC_READ) || truncates ? O_RDWR : O_WRONLY)
                         : O_RDONLY;

    // Held from the open to registration, so no other open of this process can pass its share
    // check before this file is registered.
    std::lock_guard lock(registry().lock);
    // O_NONBLOCK keeps the open of a FIFO or device from waiting; it is cleared below once the
    // type is known.
    Opened opened = open_descriptor(host_path, mode | O_NONBLOCK, disposition, create_mode);
    if (!opened.fd.valid()) {
        fail_at(host_path, opened.error);
        return nullptr;
    }
    struct stat status {};
    if (fstat(opened.fd.get(), &status) != 0) {
        set_last_error_from_errno(errno);
        return nullptr;
    }
    if (S_ISDIR(status.st_mode)) {
        // A folder fails as ERROR_ACCESS_DENIED, with EISDIR kept as the errno.
        set_last_error_from(ERROR_ACCESS_DENIED, EISDIR);
        return nullptr;
    }
    // What is read is a file: reading a FIFO or a device would wait for a
    // writer that may never come. Ports are opened for writing only.
    if (!S_ISREG(status.st_mode) && (access & GENERIC_READ)) {
        fail(ERROR_BAD_FILE_TYPE);
        return nullptr;
    }
    const int flags = fcntl(opened.fd.get(), F_GETFL);
    if (flags == -1 || fcntl(opened.fd.get(), F_SETFL, flags & ~O_NONBLOCK) == -1) {
        set_last_error_from_errno(errno);
        return nullptr;
    }
    const FileIdentity identity{status.st_dev, status.st_ino};
    // Checked before truncation, which must not touch a file another open
    // keeps from writers, here or in another process.
    const DWORD effective_access = truncates ? access | GENERIC_WRITE : access;
    // Share locks are only taken on regular files; other types are checked against this process's
    // opens alone.
    if (!shared_with_all(identity, effective_access, share) ||
        (S_ISREG(status.st_mode) &&
         !take_share_locks(opened.fd.get(), mode, effective_access, share))) {
        fail(ERROR_SHARING_VIOLATION);
        return nullptr;
    }
    // Only an existing file is truncated; one this call created is already empty.
    if (truncates && opened.existed && ftruncate(opened.fd.get(), 0) != 0) {
        set_last_error_from_errno(errno);
        return nullptr;
    }
    auto file = std::make_shared<OpenFile>(std::move(opened.fd), access, share, identity);
    // Registered last, so an open that failed any check never takes part in later share checks.
    registry().files.push_back(file.get());
    // OPEN_ALWAYS on an existing file succeeds with ERROR_ALREADY_EXISTS, while a new file leaves
    // ERROR_SUCCESS.
    const bool reports_existing =
        opened.existed && (disposition == CREATE_ALWAYS || disposition == OPEN_ALWAYS);
    SetLastError(reports_existing ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return file;
}

bool delete_file(std::u16string_view windows_path) {
    const std::optional<std::string> named = named_host_path(windows_path);
    if (!named)
        return false;
    const std::string& host_path = *named;
    std::lock_guard lock(registry().lock);
    // A link is deleted itself, also when nothing is behind it.
    struct stat status {};
    if (lstat(host_path.c_str(), &status) != 0) {
        fail_at(host_path, errno);
        return false;
    }
    const DeleteHold deletion(host_path, status); // until the file is gone
    if (!may_remove(status) || deletion.refused()) {
        fail(ERROR_SHARING_VIOLATION);
        return false;
    }
    // Only the name goes; the POSIX unlink leaves the data of any open descriptor readable until
    // it is closed.
    if (unlink(host_path.c_str()) != 0) {
        set_last_error_from_errno(errno);
        return false;
    }
    return true;
}

MoveOutcome move_file(std::u16string_view from, std::u16string_view to, bool replace,
                      bool write_through) {
    const std::optional<std::string> source = named_host_path(from);
    if (!source)
        return MoveOutcome::not_moved;
    const std::optional<std::string> target = named_host_path(to);
    if (!target)
        return MoveOutcome::not_moved;
    std::lock_guard lock(registry().lock);
    struct stat moved {};
    if (lstat(source->c_str(), &moved) != 0) {
        fail(move_error(*source, errno));
        return MoveOutcome::not_moved;
    }
    const DeleteHold moving(*source, moved);
    if (!may_remove(moved) || moving.refused()) {
        fail(ERROR_SHARING_VIOLATION);
        return MoveOutcome::not_moved;
    }
    struct stat replaced {};
    std::optional<DeleteHold> replacing;
    // An existing target needs replace, must not be a folder, and must itself be deletable under
    // the share rules.
    if (lstat(target->c_str(), &replaced) == 0) {
        if (!replace) {
            fail(ERROR_ALREADY_EXISTS);
            return MoveOutcome::not_moved;
        }
        replacing.emplace(*target, replaced);
        if (S_ISDIR(replaced.st_mode) || !may_remove(replaced) || replacing->refused()) {
            fail(ERROR_ACCESS_DENIED);
            return MoveOutcome::not_moved;
        }
    }
    // Without replace, RENAME_NOREPLACE makes the rename fail with EEXIST if the target appeared
    // after the lstat check, which move_error turns into ERROR_ALREADY_EXISTS.
    const int renamed =
        replace ? rename(source->c_str(), target->c_str())
                : renameat2(AT_FDCWD, source->c_str(), AT_FDCWD, target->c_str(), RENAME_NOREPLACE);
    if (renamed != 0) {
        const int error = errno;
        set_last_error_from(move_error(*source, error), error);
        return MoveOutcome::not_moved;
    }
    if (write_through) {
        // An armed folder-sync fault returns its error without syncing; the file has already moved
        // by now.
        if (const std::optional<FileFault> fault = next_file_fault(FileCall::folder_sync)) {
            SetLastError(fault->error);
            return MoveOutcome::moved_unsynced;
        }
    }
    // Syncs the target's folder, and the source's folder as well only when it differs, since a
    // move between folders changes both.
    const bool synced = !write_through || (sync_folder_of(*target) &&
                                           (std::filesystem::path(*source).parent_path() ==
                                                std::filesystem::path(*target).parent_path() ||
                                            sync_folder_of(*source)));
    if (!synced) {
        set_last_error_from_errno(errno);
        return MoveOutcome::moved_unsynced;
    }
    SetLastError(ERROR_SUCCESS);
    return MoveOutcome::moved;
}

DWORD file_attributes(std::u16string_view windows_path) {
    const std::optional<std::string> host_path = named_host_path(windows_path);
    if (!host_path)
        return INVALID_FILE_ATTRIBUTES;
    struct stat status {};
    // lstat never follows a link; FIFOs, devices and sockets come out as FILE_ATTRIBUTE_NORMAL.
    if (lstat(host_path->c_str(), &status) != 0) {
        fail_at(*host_path, errno);
        return INVALID_FILE_ATTRIBUTES;
    }
    SetLastError(ERROR_SUCCESS);
    if (S_ISLNK(status.st_mode))
        return FILE_ATTRIBUTE_REPARSE_POINT;
    return S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

HANDLE add_handle(std::shared_ptr<OpenFile> file) {
    // The address is unique while the OpenFile lives, and the table entry keeps it alive, so no
    // two open handles share a value.
    const HANDLE handle = file.get();
    std::lock_guard lock(handles().lock);
    handles().files.emplace(handle, std::move(file));
    return handle;
}

std::shared_ptr<OpenFile> file_of(HANDLE handle) {
    std::lock_guard lock(handles().lock);
    const auto entry = handles().files.find(handle);
    if (entry == handles().files.end()) {
        fail(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Returns a copy, so the file outlives a CloseHandle on another thread until this call is
    // done.
    return entry->second;
}

bool close_handle(HANDLE handle) {
    std::shared_ptr<OpenFile> closing;
    {
        std::lock_guard lock(handles().lock);
        const auto entry = handles().files.find(handle);
        if (entry == handles().files.end()) {
            fail(ERROR_INVALID_HANDLE);
            return false;
        }
        // Moved out so that, if this is the last reference, it drops after the table lock is
        // released, and ~OpenFile takes the registry lock without holding this one.
        closing = std::move(entry->second);
        handles().files.erase(entry);
    }
    return true; // the descriptor closes once no call still uses it
}

} // namespace win32
