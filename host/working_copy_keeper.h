// The driver's working copy of its Advanced Definitions file, in the
// system's temporary folder, kept as the dialog found it: OK rewrites it
// before the host writes the configuration, so a configure that does not
// write the configuration after all (a failed write, a script at fault, an
// interrupt) puts it back and leaves both files as they were. Which file
// that is the driver's own file calls tell, so the host needs no knowledge
// of the driver's rules, and no file of the host's or of another process
// is ever taken for it.
#pragma once

#include "module_file_uses.h"

#include <windows.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace plothost {

class Working_Copy_Keeper {
  public:
    // Notes what `folder` (host path), the temporary folder the driver is
    // given, holds, and from now on which of its files the `driver`
    // module uses.
    Working_Copy_Keeper(HMODULE driver, const std::string& folder);

    // When the first dialog has opened: prints which files the driver
    // used there (its working copy) and keeps what they hold.
    void dialog_opened();
    // Puts every kept file back as it was, or removes it when it did not
    // exist before the dialog, and says so on stderr, file by file.
    void put_back() const;
    // The kept files that no longer hold what they held before the dialog.
    std::vector<std::string> replaced() const;

  private:
    struct Kept_File {
        std::string path;
        std::optional<std::string> bytes; // none: the file was not there
    };

    Module_File_Uses m_driver_uses;
    std::set<std::string> m_present; // names in the folder before the dialog
    std::vector<Kept_File> m_kept;
};

} // namespace plothost
