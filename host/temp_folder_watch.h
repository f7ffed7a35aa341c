// The files a module opens in the system's temporary folder while it is
// watched. The driver keeps the working copy of its Advanced Definitions
// there and reads or writes it when its dialog opens; watching the folder
// tells the host which file that is without knowing the driver's rules.
#pragma once

#include <string>
#include <vector>

namespace plothost {

// The folder GetTempPathW names (host path, no trailing separator); empty
// when the system names none.
std::string temporary_folder();

class Temp_Folder_Watch {
  public:
    // Watches the folder GetTempPathW names; nothing is seen when there is
    // none or it cannot be watched.
    Temp_Folder_Watch();
    ~Temp_Folder_Watch();
    Temp_Folder_Watch(const Temp_Folder_Watch&) = delete;
    Temp_Folder_Watch& operator=(const Temp_Folder_Watch&) = delete;

    // The temporary folder (host path); empty when the system names none.
    const std::string& folder() const noexcept { return m_folder; }
    // The files opened, created or moved into the folder since the last
    // call (or the start) that are still there, each once, in the order
    // first seen (host paths).
    std::vector<std::string> files_used();

  private:
    std::string m_folder;
    int m_descriptor = -1;
};

} // namespace plothost
