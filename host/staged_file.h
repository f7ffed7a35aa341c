// A file written beside the one it replaces and moved into place only when
// it is complete (the system's one way of staging a rewrite, staged_rewrite.h),
// for the host's files: until then the target keeps what it held, and a
// staged file that is not kept is removed.
#pragma once

#include "staged_rewrite.h"

#include <cstddef>
#include <memory>
#include <string>

namespace plothost {

class Staged_File {
  public:
    // Stages a file for `target` (host path; a link is followed to the file
    // it names) in the target's folder. With `keep_contents` it starts as a
    // copy of what the target holds. An existing target's permissions are
    // kept. Null when it cannot be made.
    static std::unique_ptr<Staged_File> create(const std::string& target, bool keep_contents);
    // As create, with the reason in `refusal` when it cannot be made.
    static std::unique_ptr<Staged_File> create(const std::string& target, bool keep_contents,
                                               std::string& refusal);
    // As create; File_Error naming the target and why instead of null.
    static std::unique_ptr<Staged_File> create_or_fail(const std::string& target,
                                                       bool keep_contents);
    Staged_File(const Staged_File&) = delete;
    Staged_File& operator=(const Staged_File&) = delete;

    // Appends; returns the number of bytes written (0 once kept or
    // discarded).
    std::size_t write(const void* bytes, std::size_t count) noexcept;
    // Replaces the target by the staged file; false when it cannot, and
    // the staged file is removed all the same. A rename whose folder could
    // not be synced is kept, with a warning on stderr that the change may
    // not survive a power loss.
    bool keep();
    // Removes the staged file; the target stays as it was.
    void discard() noexcept;
    // Why the last write or keep failed, in the system's words.
    std::string failure() const;

  private:
    Staged_File(const std::string& target, const std::string& file, bool keep_contents);

    std::string m_target; // as the caller named it
    Staged_Rewrite m_rewrite;
};

} // namespace plothost
