// Where a module name leads: the search order of the loader.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace win32 {

struct ModuleLocation {
    std::u16string windows_path; // absolute, in Windows form
    std::string host_path;
};

// The first existing file for the name: a name with a folder as given, a
// bare name in the host executable's folder, then in the current folder. A
// file name without extension gets ".dll" (a trailing dot means none). A path
// longer than MAX_PATH - 1 characters is never found.
std::optional<ModuleLocation> locate_module(std::u16string_view name);

// The name with the extension rule above applied.
std::u16string with_default_extension(std::u16string_view name);

} // namespace win32
