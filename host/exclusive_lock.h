// An exclusive lock of an open file (flock): it belongs to the open file
// description, so only closing that description lets it go (not another
// open and close of the same file by this process), and it dies with its
// process.
#pragma once

#include "host_error.h"

#include <optional>
#include <string>

namespace plothost {

enum class Lock_Outcome {
    taken,
    held_elsewhere,
    failed, // errno says why
};

Lock_Outcome lock_exclusively(int descriptor) noexcept;

// The refusal when another process holds the lock on the file open at
// `descriptor`: "WHAT IN_USE (process N); nothing was changed: try again once
// it has ended". The process is `holder` when the caller knows it, else as
// the system lists the file's locks, left out where it cannot tell.
Host_Error held_elsewhere(int descriptor, const std::string& what, const std::string& in_use,
                          std::optional<long> holder = std::nullopt);

} // namespace plothost
