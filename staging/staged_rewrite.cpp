/*
 * Replaces a target file through a staged file beside it. open removes leftover staged files, then
 * creates a fresh staged name, either empty or holding a copy of the target's bytes. write appends
 * to it. commit flushes, closes and renames it over the target, while abandon, also run by the
 * destructor, closes and deletes it. failure_ keeps the text of the last failure for the caller.
 * ReplaceFileWhole runs the whole sequence for one buffer.
 */
#include "staged_rewrite.h"

#include "last_error_text.h"
#include "owner_only_security.h"
#include "staged_names.h"

#include "win32/file.h"
#include "win32/system.h"
#include "win32/wstring.h"

#include <atomic>

namespace {

// A new name is tried when one is taken: by a file being written by another
// copy of this code in this process, or one a process of this id left.
constexpr unsigned name_attempts = 16;

// Shared by every instance in the process and starts at 1 through the pre-increment, so two
// rewrites running at once never pick the same count.
std::atomic<DWORD> staged_count{0};

// Share mode 0 keeps the file from being opened again while it is being written. CREATE_NEW fails
// with ERROR_FILE_EXISTS on a taken name, which sends open to its next attempt.
HANDLE CreateStaged(LPCWSTR path, SECURITY_ATTRIBUTES* security) {
    return CreateFileW(path, GENERIC_WRITE, 0, security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                       nullptr);
}

// The target's bytes under a name that did not exist, open to append.
HANDLE CopyOfTarget(LPCWSTR target, LPCWSTR path) {
    // TRUE makes the copy fail when the name already exists, which leads to a retry the same way.
    if (!CopyFileW(target, path, TRUE))
        return INVALID_HANDLE_VALUE;
    const HANDLE file =
        CreateFileW(path, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    // The file pointer is moved to the end so that writes append after the copied bytes. On any
    // failure the handle is closed and the copy deleted.
    if (file != INVALID_HANDLE_VALUE &&
        SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER)
        return file;
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle(file);
    DeleteFileW(path);
    return INVALID_HANDLE_VALUE;
}

bool TargetExists(LPCWSTR target) {
    return GetFileAttributesW(target) != INVALID_FILE_ATTRIBUTES;
}

} // namespace

Staged_Rewrite::Staged_Rewrite(LPCWSTR target, Staged_Access access, bool with_target_bytes)
    : target_(target != nullptr ? target : u"") {
    open(access, with_target_bytes);
}

Staged_Rewrite::~Staged_Rewrite() {
    abandon();
}

void Staged_Rewrite::open(Staged_Access access, bool with_target_bytes) {
    if (target_.empty()) {
        note_failure(u"no file is named");
        return;
    }
    Owner_Only_Security owner_only;
    SECURITY_ATTRIBUTES* security = nullptr;
    // The owner_only object lives until open returns, so the attributes stay valid through
    // CreateStaged. A descriptor that cannot be made stops open with the system's reason.
    if (access == Staged_Access::owner_only && (security = owner_only.get()) == nullptr) {
        note_failure();
        return;
    }
    RemoveLeftoverStagedFiles(target_.c_str());
    // When the target does not exist, the staged file starts empty even if its bytes were asked
    // for.
    const bool copy = with_target_bytes && TargetExists(target_.c_str());
    for (unsigned attempt = 0; attempt < name_attempts; ++attempt) {
        path_ = StagedName(target_.c_str(), GetCurrentProcessId(), ++staged_count);
        file_ = copy ? CopyOfTarget(target_.c_str(), path_.c_str())
                     : CreateStaged(path_.c_str(), security);
        if (file_ != INVALID_HANDLE_VALUE)
            return;
        // Only a taken name is retried, up to 16 names; any other error ends open with the
        // system's reason.
        if (GetLastError() != ERROR_FILE_EXISTS && GetLastError() != ERROR_ALREADY_EXISTS) {
            note_failure();
            return;
        }
    }
    note_failure(u"no free name for a new file beside it");
}

// Returns the count actually written. A short write is noted, so the caller must compare the
// result with count.
DWORD Staged_Rewrite::write(const void* bytes, DWORD count) noexcept {
    if (!is_open())
        return 0;
    DWORD written = 0;
    if (!WriteFile(file_, bytes, count, &written, nullptr))
        note_failure();
    else if (written < count)
        note_failure(u"the disk took fewer bytes than were written");
    return written;
}

Staged_Commit Staged_Rewrite::commit() noexcept {
    if (!is_open())
        return Staged_Commit::unchanged;
    // The data is flushed before the rename makes it the target's contents.
    const bool flushed = FlushFileBuffers(file_);
    if (!flushed)
        note_failure();
    // Closed before the rename: an open file is not renamed.
    const bool closed = CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    // A failed close is noted only after a successful flush, so the first failure's text is the
    // one kept.
    if (flushed && !closed)
        note_failure();
    if (!flushed || !closed) {
        DeleteFileW(path_.c_str());
        return Staged_Commit::unchanged;
    }
    // MOVEFILE_WRITE_THROUGH makes the call return only once the move has been written to disk.
    if (MoveFileExW(path_.c_str(), target_.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return Staged_Commit::written;
    note_failure();
    // No one else touches the staged file: when it is gone the rename
    // happened, and only making it last failed.
    if (GetFileAttributesW(path_.c_str()) == INVALID_FILE_ATTRIBUTES &&
        GetLastError() == ERROR_FILE_NOT_FOUND)
        return Staged_Commit::written_unsynced;
    DeleteFileW(path_.c_str());
    return Staged_Commit::unchanged;
}

// After commit, file_ is already invalid, so this deletes only a staged file that was opened and
// never committed.
void Staged_Rewrite::abandon() noexcept {
    if (!is_open())
        return;
    CloseHandle(file_);
    file_ = INVALID_HANDLE_VALUE;
    DeleteFileW(path_.c_str());
}

void Staged_Rewrite::note_failure() noexcept {
    LastErrorText(failure_, static_cast<DWORD>(std::size(failure_)));
}

void Staged_Rewrite::note_failure(LPCWSTR reason) noexcept {
    wcsncpy_s(failure_, std::size(failure_), reason, _TRUNCATE);
}

// A short write skips commit, and the destructor then deletes the staged file, leaving the target
// unchanged. A size of 0 renames an empty file over the target, yet it returns false when open
// failed, because commit reports unchanged.
bool ReplaceFileWhole(LPCWSTR path, const void* bytes, DWORD size, Staged_Access access,
                      std::u16string* failure) {
    Staged_Rewrite staged(path, access);
    const bool replaced =
        staged.write(bytes, size) == size && staged.commit() != Staged_Commit::unchanged;
    if (!replaced && failure != nullptr)
        *failure = staged.failure();
    return replaced;
}
