// The files one module's own code opens, makes or moves into a folder,
// learned from its calls through the window system's file layer
// (win32/file_use.h): what other modules of this process and other
// processes do there is not seen, and neither are staged files
// (".NAME.~PID-N"), which are only ever the way to a file.
#pragma once

#include "win32/file_use.h"

#include <windows.h>

#include <mutex>
#include <string>
#include <vector>

namespace plothost {

class Module_File_Uses {
  public:
    // Listens from now on to the calls of `module` in `folder` (host path).
    Module_File_Uses(HMODULE module, std::string folder);
    // Stops listening.
    ~Module_File_Uses();
    Module_File_Uses(const Module_File_Uses&) = delete;
    Module_File_Uses& operator=(const Module_File_Uses&) = delete;

    const std::string& folder() const noexcept { return m_folder; }
    // The files used since the start that are still there, each once, in
    // the order first used (host paths).
    std::vector<std::string> files_used() const;

  private:
    void note(const win32::FileUse& use);

    HMODULE m_module;
    std::string m_folder;
    mutable std::mutex m_lock; // the listener may run on any thread
    std::vector<std::string> m_files;
    win32::FileUseListener m_previous;
};

} // namespace plothost
