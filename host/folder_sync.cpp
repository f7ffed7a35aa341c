/*
 * Makes a rename into a folder durable by opening the folder read-only as a directory and fsyncing
 * it, and prints the warning for when that cannot be done.
 */
#include "folder_sync.h"

#include "host_error.h"
#include "unique_descriptor.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace plothost {

std::optional<std::string> folder_sync_failure(const std::string& folder) {
    const Unique_Descriptor descriptor(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // errno is still the one set by whichever call failed, the open or the fsync, when the reason
    // is read.
    if (descriptor.get() < 0 || ::fsync(descriptor.get()) != 0)
        return errno_reason(errno);
    return std::nullopt;
}

void warn_folder_not_synced(const std::string& file, const std::string& reason) {
    std::fprintf(stderr,
                 "plothost: warning: %s: written, but its folder could not be synced (%s): "
                 "the change may not survive a power loss\n",
                 file.c_str(), reason.c_str());
}

} // namespace plothost
