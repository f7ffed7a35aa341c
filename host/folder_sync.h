// A file renamed into a folder lasts through a power loss only once the
// folder is synced; where that fails, the file is written all the same and
// the user is warned.
#pragma once

#include <optional>
#include <string>

namespace plothost {

// Syncs the folder (host path; empty for the current folder); the system's
// reason when it cannot be.
std::optional<std::string> folder_sync_failure(const std::string& folder);

// "plothost: warning: FILE: written, but its folder could not be synced
// (REASON): the change may not survive a power loss" on stderr.
void warn_folder_not_synced(const std::string& file, const std::string& reason);

} // namespace plothost
