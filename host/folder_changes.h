// The files written into a folder between two moments: new ones, and ones
// replaced or rewritten. Tells the host what a save dialog's answer led the
// driver to write, without knowing the driver's rules.
#pragma once

#include <map>
#include <string>
#include <sys/types.h>
#include <vector>

namespace plothost {

class Folder_Changes {
  public:
    // Looks at the folder now; a missing folder holds nothing.
    explicit Folder_Changes(std::string folder);

    // As given, "." for the current folder.
    const std::string& folder() const noexcept { return m_folder; }
    // The files written there since, in name order: paths in the folder as
    // given.
    std::vector<std::string> written() const;

  private:
    struct File_State {
        dev_t device;
        ino_t inode;
        off_t size;
        long long modified_ns;
        long long changed_ns;
        bool operator==(const File_State&) const = default;
    };
    using Files = std::map<std::string, File_State>;
    Files files_now() const;

    std::string m_folder;
    Files m_before;
};

} // namespace plothost
