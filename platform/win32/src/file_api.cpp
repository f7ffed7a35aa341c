/*
 * Implements the Win32 file calls on POSIX descriptors. Each entry point checks its arguments,
 * asks the fault plan whether a test has armed a fault for this kind of call, and then works on
 * the OpenFile that a handle names or that open_file returns. Handles come from add_handle and are
 * looked up through file_of, which sets ERROR_INVALID_HANDLE itself, so callers simply return on
 * null. Failures leave their reason in the last error. Successful creates, copies and moves go to
 * report_file_use along with the address the API call returns to.
 */
#include "win32/file.h"

#include "errno_map.h"
#include "file_faults.h"
#include "file_objects.h"
#include "file_use_report.h"
#include "security_descriptor.h"
#include "win32/error_text.h"
#include "win32/host_path.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace win32;

namespace {

// Reads until count bytes or the end of the file; -1 on an error.
ssize_t read_fully(int fd, void* buffer, std::size_t count) {
    // Loops because read may return fewer bytes than asked. An EINTR is retried, and a zero read
    // means end of file, so the result can be below count: with 10 bytes left and 64 KiB asked, it
    // returns 10.
    std::size_t done = 0;
    while (done < count) {
        const ssize_t got = read(fd, static_cast<char*>(buffer) + done, count - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

// Keeps writing after partial writes and retries on EINTR; answers false on an error or on a write
// that accepts no bytes.
bool write_fully(int fd, const void* buffer, std::size_t count) {
    std::size_t done = 0;
    while (done < count) {
        const ssize_t put = write(fd, static_cast<const char*>(buffer) + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            return false;
        done += static_cast<std::size_t>(put);
    }
    return true;
}

// Callers may pass null for a count they don't want.
template <typename Value> void store(Value* out, Value value) {
    if (out != nullptr)
        *out = value;
}

// Copies from the current position of `from` to end of file in 64 KiB chunks and sets the last
// error from errno when a read or write fails; answers true once a read brings no bytes.
bool copy_contents(int from, int to) {
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t got = read_fully(from, chunk, sizeof chunk);
        if (got < 0) {
            set_last_error_from_errno(errno);
            return false;
        }
        if (got == 0)
            return true;
        if (!write_fully(to, chunk, static_cast<std::size_t>(got))) {
            set_last_error_from_errno(errno);
            return false;
        }
    }
}

} // namespace

extern "C" {

HANDLE CreateFileW(LPCWSTR file_name, DWORD desired_access, DWORD share_mode,
                   LPSECURITY_ATTRIBUTES security, DWORD creation_disposition,
                   DWORD flags_and_attributes, HANDLE template_file) {
    // Attributes are accepted and ignored; no FILE_FLAG_ is offered.
    if (file_name == nullptr || template_file != nullptr || (flags_and_attributes & 0xFFFF0000UL)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // An armed open fault fails here, with the error the test chose, before the file system is
    // touched.
    if (const std::optional<FileFault> fault = next_file_fault(FileCall::open)) {
        SetLastError(fault->error);
        return INVALID_HANDLE_VALUE;
    }
    // open_file checks access, share mode and disposition and sets the last error itself on
    // failure; the creation permissions come from the security descriptor when one is given.
    std::shared_ptr<OpenFile> file =
        open_file(file_name, desired_access, share_mode, creation_disposition,
                  creation_mode(security != nullptr ? security->lpSecurityDescriptor : nullptr));
    if (!file)
        return INVALID_HANDLE_VALUE;
    // Reported only after a successful open; the return address lets the report name the caller.
    report_file_use(file_name, __builtin_return_address(0));
    // The OpenFile's address becomes the handle.
    return add_handle(std::move(file));
}

BOOL ReadFile(HANDLE handle, LPVOID buffer, DWORD bytes_to_read, LPDWORD bytes_read,
              LPOVERLAPPED overlapped) {
    // Zeroed first so the count reads 0 on every failure path.
    store(bytes_read, DWORD{0});
    const std::shared_ptr<OpenFile> file = file_of(handle);
    if (!file)
        return FALSE;
    // Overlapped I/O is refused, and a null buffer is allowed only for a zero-byte read.
    if (overlapped != nullptr || (buffer == nullptr && bytes_to_read > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Checks the access the handle was opened with, not the descriptor's mode, which is O_RDWR
    // even for a truncating open without read access.
    if (!(file->access() & GENERIC_READ)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    DWORD count = bytes_to_read;
    // A short-read fault caps the count: 100 bytes asked with max_bytes 10 reads 10 and still
    // succeeds. Only its max_bytes is used here.
    if (const std::optional<FileFault> fault = next_file_fault(FileCall::read))
        count = std::min(count, fault->max_bytes);
    const ssize_t got = read_fully(file->fd(), buffer, count);
    if (got < 0) {
        set_last_error_from_errno(errno);
        return FALSE;
    }
    store(bytes_read, static_cast<DWORD>(got));
    return TRUE;
}

BOOL WriteFile(HANDLE handle, LPCVOID buffer, DWORD bytes_to_write, LPDWORD bytes_written,
               LPOVERLAPPED overlapped) {
    store(bytes_written, DWORD{0});
    const std::shared_ptr<OpenFile> file = file_of(handle);
    if (!file)
        return FALSE;
    if (overlapped != nullptr || (buffer == nullptr && bytes_to_write > 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (!(file->access() & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // Unlike a read fault, a write fault can also fail the call or kill the process, after its
    // bytes are written.
    const std::optional<FileFault> fault = next_file_fault(FileCall::write);
    const DWORD count = fault ? std::min(bytes_to_write, fault->max_bytes) : bytes_to_write;
    if (!write_fully(file->fd(), buffer, count)) {
        set_last_error_from_errno(errno);
        return FALSE;
    }
    // The count stands even when the fault then fails the call, so fail_write_at with bytes_before
    // 4096 on an 8192-byte write leaves 4096 bytes written and reports them.
    store(bytes_written, count);
    if (fault) {
        // Killed only after the bytes are on the descriptor, so a partial file stays behind.
        kill_if_asked(*fault);
        if (fault->fails) {
            SetLastError(fault->error);
            return FALSE;
        }
    }
    return TRUE;
}

DWORD SetFilePointer(HANDLE handle, LONG distance, PLONG distance_high, DWORD move_method) {
    const std::shared_ptr<OpenFile> file = file_of(handle);
    if (!file)
        return INVALID_SET_FILE_POINTER;
    if (move_method > FILE_END) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_SET_FILE_POINTER;
    }
    // Without a high part the distance is a signed 32-bit value.
    const long long offset =
        distance_high == nullptr
            ? distance
            : static_cast<long long>(
                  (static_cast<unsigned long long>(static_cast<DWORD>(*distance_high)) << 32) |
                  static_cast<DWORD>(distance));
    // Base is 0 for FILE_BEGIN, the current position for FILE_CURRENT and the size for FILE_END; a
    // failed lseek or fstat leaves -1 with errno set.
    long long base = 0;
    if (move_method == FILE_CURRENT) {
        base = lseek(file->fd(), 0, SEEK_CUR);
    } else if (move_method == FILE_END) {
        struct stat status {};
        base = fstat(file->fd(), &status) == 0 ? status.st_size : -1;
    }
    if (base < 0) {
        set_last_error_from_errno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    // For example, FILE_END on a 100-byte file with distance -30 gives 70. With a high part of 0,
    // a distance of -1 counts as 4294967295 instead.
    const long long target = base + offset;
    // A target before the start fails without moving, since no lseek has been done yet.
    if (target < 0) {
        SetLastError(ERROR_NEGATIVE_SEEK);
        return INVALID_SET_FILE_POINTER;
    }
    if (lseek(file->fd(), static_cast<off_t>(target), SEEK_SET) < 0) {
        set_last_error_from_errno(errno);
        return INVALID_SET_FILE_POINTER;
    }
    // The high half goes back through distance_high and the low half is returned: position
    // 0x100000005 returns 5 with high 1.
    if (distance_high != nullptr)
        *distance_high = static_cast<LONG>(static_cast<unsigned long long>(target) >> 32);
    SetLastError(ERROR_SUCCESS); // a low part of 0xFFFFFFFF is then a valid position
    return static_cast<DWORD>(target & 0xFFFFFFFF);
}

DWORD GetFileSize(HANDLE handle, LPDWORD size_high) {
    const std::shared_ptr<OpenFile> file = file_of(handle);
    if (!file)
        return INVALID_FILE_SIZE;
    struct stat status {};
    if (fstat(file->fd(), &status) != 0) {
        set_last_error_from_errno(errno);
        return INVALID_FILE_SIZE;
    }
    // A 5 GiB file (0x140000000) returns 0x40000000 with 1 in size_high; a caller passing null
    // sees only the low half.
    const auto size = static_cast<unsigned long long>(status.st_size);
    store(size_high, static_cast<DWORD>(size >> 32));
    SetLastError(ERROR_SUCCESS); // a low part of 0xFFFFFFFF is then a valid size
    return static_cast<DWORD>(size & 0xFFFFFFFF);
}

BOOL FlushFileBuffers(HANDLE handle) {
    const std::shared_ptr<OpenFile> file = file_of(handle);
    if (!file)
        return FALSE;
    if (!(file->access() & GENERIC_WRITE)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    // A FIFO or a device has nothing to sync.
    if (fsync(file->fd()) != 0 && errno != EINVAL) {
        SetLastError(error_from_errno(errno));
        return FALSE;
    }
    return TRUE;
}

// A close fault can only kill the process. Its fails and error are not used here, so the handle is
// still closed if the process survives.
BOOL CloseHandle(HANDLE object) {
    if (const std::optional<FileFault> fault = next_file_fault(FileCall::close))
        kill_if_asked(*fault);
    return close_handle(object) ? TRUE : FALSE;
}

BOOL CopyFileW(LPCWSTR existing_file, LPCWSTR new_file, BOOL fail_if_exists) {
    if (existing_file == nullptr || new_file == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // These opens call open_file directly, so they neither count toward nor trigger CreateFileW's
    // open faults, and they never get handles.
    const std::shared_ptr<OpenFile> source =
        open_file(existing_file, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING);
    if (!source)
        return FALSE;
    // The target is opened exclusively: copying a file onto itself is a
    // sharing violation before anything is truncated.
    const std::shared_ptr<OpenFile> target =
        open_file(new_file, GENERIC_WRITE, 0, fail_if_exists ? CREATE_NEW : CREATE_ALWAYS);
    if (!target)
        return FALSE;
    // The reason is saved before unlink, which can change errno, and put back afterwards.
    if (!copy_contents(source->fd(), target->fd())) {
        const DWORD error = GetLastError();
        const int error_number = last_errno();
        unlink(to_host_path(new_file).c_str()); // no half copy is left behind
        set_last_error_from(error, error_number);
        return FALSE;
    }
    // Cleared because CREATE_ALWAYS over an existing file leaves ERROR_ALREADY_EXISTS from
    // open_file.
    SetLastError(ERROR_SUCCESS);
    report_file_use(new_file, __builtin_return_address(0));
    return TRUE;
}

BOOL MoveFileExW(LPCWSTR existing_file, LPCWSTR new_file, DWORD flags) {
    if (existing_file == nullptr || new_file == nullptr ||
        (flags & ~(MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A rename fault, including kill_at with FileStep::rename, may kill the process first;
    // otherwise it fails with its error. Nothing is renamed either way.
    if (const std::optional<FileFault> fault = next_file_fault(FileCall::rename)) {
        kill_if_asked(*fault);
        SetLastError(fault->error);
        return FALSE;
    }
    const MoveOutcome outcome =
        move_file(existing_file, new_file, (flags & MOVEFILE_REPLACE_EXISTING) != 0,
                  (flags & MOVEFILE_WRITE_THROUGH) != 0);
    // A move whose folder could not be synced has the file at its new name
    // all the same.
    if (outcome != MoveOutcome::not_moved)
        report_file_use(new_file, __builtin_return_address(0));
    // moved_unsynced still returns FALSE, with the sync error that move_file left.
    return outcome == MoveOutcome::moved ? TRUE : FALSE;
}

DWORD GetFileAttributesW(LPCWSTR file_name) {
    if (file_name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_FILE_ATTRIBUTES;
    }
    return file_attributes(file_name);
}

BOOL DeleteFileW(LPCWSTR file_name) {
    if (file_name == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return delete_file(file_name) ? TRUE : FALSE;
}
}
