// The files this process's code opens or makes, told as they happen, with
// the module whose code made the call: so that a host learns which files a
// module it loaded uses from that module's own calls, not from a watch of
// the folder that sees every process.
#pragma once

#include "win32/types.h"

#include <functional>
#include <string>

namespace win32 {

// A name a call of the file API made usable: a file CreateFileW opened or
// made, the new file of CopyFileW, the new name of MoveFileExW. Only calls
// that succeeded are told.
struct FileUse {
    std::string host_path; // as the call named it, in host form
    // The module that holds the code the call returns to: a module
    // LoadLibraryW loaded, the host executable (GetModuleHandleW(nullptr)),
    // or null for code of neither (the system's and the stand-ins' own
    // libraries). A call made as a function's last act returns to that
    // function's caller, and is told as the caller's.
    HMODULE caller;
};
using FileUseListener = std::function<void(const FileUse&)>;

// Installs the listener (an empty one: none) and returns the one before.
// It runs on the calling thread, after the call's work and outside the
// stand-in's locks; it must not throw.
FileUseListener set_file_use_listener(FileUseListener listener);

} // namespace win32
