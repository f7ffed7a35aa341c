#include "folder_sync.h"

#include "host_error.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace plothost {

namespace {

class Folder_Descriptor {
  public:
    explicit Folder_Descriptor(const std::string& folder)
        : m_descriptor(
              ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    ~Folder_Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Folder_Descriptor(const Folder_Descriptor&) = delete;
    Folder_Descriptor& operator=(const Folder_Descriptor&) = delete;

    int get() const noexcept { return m_descriptor; }

  private:
    int m_descriptor;
};

} // namespace

std::optional<std::string> folder_sync_failure(const std::string& folder) {
    const Folder_Descriptor descriptor(folder);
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
