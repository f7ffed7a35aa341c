// A file rewritten only whole: the new bytes go to a new file beside the
// target, are flushed to the disk, and the file is renamed over the target
// with the folder synced; until then the target keeps what it held, and a
// staged file that is not kept is removed. Staged files that a killed
// writer left beside the target are removed first.
#pragma once

#include "win32/types.h"

#include <string>

enum class Staged_Access {
    owner_only, // for the driver's own files
    as_saved,   // as any file the user saves (the umask applies)
};

// What a commit did. A rename that happened is a write, whatever follows it.
enum class Staged_Commit {
    unchanged,        // the target keeps what it held; failure() says why
    written,          // the target holds the new bytes, on the disk
    written_unsynced, // the target holds them, but its folder could not be
                      // synced (failure() says why): the change may not
                      // survive a power loss
};

class Staged_Rewrite {
  public:
    // Makes the staged file beside `target` (Windows form), empty or, with
    // `with_target_bytes`, holding what the target holds. A link at the
    // target is replaced at the commit, never followed. See is_open().
    Staged_Rewrite(LPCWSTR target, Staged_Access access, bool with_target_bytes = false);
    ~Staged_Rewrite();
    Staged_Rewrite(const Staged_Rewrite&) = delete;
    Staged_Rewrite& operator=(const Staged_Rewrite&) = delete;

    // False when the staged file could not be made (see failure()) or is
    // committed or abandoned.
    bool is_open() const noexcept { return file_ != INVALID_HANDLE_VALUE; }
    // The staged file's name, in Windows form.
    const std::u16string& path() const noexcept { return path_; }

    // Appends; the number of bytes written, short only on a failure.
    DWORD write(const void* bytes, DWORD count) noexcept;
    // Flushes, closes and renames the staged file over the target, then
    // syncs the folder. Unchanged when a step before the rename fails: the
    // staged file is then removed and the target keeps what it held.
    Staged_Commit commit() noexcept;
    // Removes the staged file; the target stays as it was.
    void abandon() noexcept;

    // Why the last step failed, in the system's words; empty while none has.
    LPCWSTR failure() const noexcept { return failure_; }

  private:
    void open(Staged_Access access, bool with_target_bytes);
    // Keeps the text of the calling thread's last error as the failure.
    void note_failure() noexcept;
    void note_failure(LPCWSTR reason) noexcept;

    std::u16string target_;
    std::u16string path_;
    HANDLE file_ = INVALID_HANDLE_VALUE;
    WCHAR failure_[256] = {};
};

// Writes `size` bytes as the whole new content of `path`; false when it
// cannot, with the reason in `failure` (when given), and `path` keeps what
// it held. A rename whose folder could not be synced is written.
bool ReplaceFileWhole(LPCWSTR path, const void* bytes, DWORD size, Staged_Access access,
                      std::u16string* failure = nullptr);
