/*
 * Stages host files for rewriting. create follows a link to its file, refuses an existing target
 * that is not a regular, writable file, opens a Staged_Rewrite beside it and copies the target's
 * permissions onto it. write appends, keep commits and warns when the folder could not be synced,
 * and discard abandons the staged file.
 */
#include "staged_file.h"

#include "file_kind.h"
#include "folder_sync.h"
#include "host_error.h"
#include "win32/host_path.h"
#include "win32/utf8.h"

#include <cerrno>
#include <filesystem>
#include <limits>
#include <unistd.h>

namespace plothost {

namespace {

namespace fs = std::filesystem;

// The file a link names, so that the link stays and its file is replaced.
std::string file_behind(const std::string& target) {
    std::error_code error;
    // Only a link is resolved; when resolving fails, the name as given is used.
    if (!fs::is_symlink(target, error))
        return target;
    const fs::path resolved = fs::weakly_canonical(target, error);
    return error ? target : resolved.string();
}

} // namespace

std::unique_ptr<Staged_File> Staged_File::create(const std::string& target, bool keep_contents) {
    std::string refusal;
    return create(target, keep_contents, refusal);
}

std::unique_ptr<Staged_File> Staged_File::create_or_fail(const std::string& target,
                                                         bool keep_contents) {
    std::string refusal;
    std::unique_ptr<Staged_File> staged = create(target, keep_contents, refusal);
    if (!staged)
        throw File_Error(target, "cannot write it", refusal);
    return staged;
}

std::unique_ptr<Staged_File> Staged_File::create(const std::string& target, bool keep_contents,
                                                 std::string& refusal) {
    const std::string file = file_behind(target);
    std::error_code error;
    // With the error_code overload a missing file gives a not-found status instead of throwing, so
    // exists is false and a new file is staged.
    const fs::file_status status = fs::status(file, error);
    const bool exists = fs::exists(status);
    // What may not be written is not replaced either.
    if (exists && !fs::is_regular_file(status)) {
        refusal = std::string("it is ") + file_kind(status.type()) + ", not a regular file";
        return nullptr;
    }
    // errno_reason turns the errno of a refused write access into the refusal.
    if (exists && ::access(file.c_str(), W_OK) != 0) {
        refusal = errno_reason(errno);
        return nullptr;
    }
    // Copying contents only matters for an existing target; a new one starts empty.
    std::unique_ptr<Staged_File> staged(new Staged_File(target, file, keep_contents && exists));
    if (!staged->m_rewrite.is_open()) {
        refusal = win32::utf16_to_utf8(staged->m_rewrite.failure());
        return nullptr;
    }
    // A rewritten file keeps who may read it.
    std::error_code unchanged;
    if (exists)
        fs::permissions(win32::to_host_path(staged->m_rewrite.path()), status.permissions(),
                        unchanged);
    // A new target has no permissions to copy, so unchanged stays clear; a failed copy refuses the
    // whole stage.
    if (!unchanged)
        return staged;
    refusal = unchanged.message();
    return nullptr;
}

Staged_File::Staged_File(const std::string& target, const std::string& file, bool keep_contents)
    : m_target(target),
      m_rewrite(win32::to_windows_path(file).c_str(), Staged_Access::as_saved, keep_contents) {}

std::size_t Staged_File::write(const void* bytes, std::size_t count) noexcept {
    // A count beyond a DWORD is refused whole, returning 0, instead of being truncated.
    if (count > std::numeric_limits<DWORD>::max())
        return 0;
    return m_rewrite.write(bytes, static_cast<DWORD>(count));
}

bool Staged_File::keep() {
    const Staged_Commit commit = m_rewrite.commit();
    // A rename left unsynced still counts as kept; only unchanged gives false.
    if (commit == Staged_Commit::written_unsynced)
        warn_folder_not_synced(m_target, failure());
    return commit != Staged_Commit::unchanged;
}

void Staged_File::discard() noexcept {
    m_rewrite.abandon();
}

std::string Staged_File::failure() const {
    return win32::utf16_to_utf8(m_rewrite.failure());
}

} // namespace plothost
