// Mapping between the Windows form of a path that the system uses and the
// file-system path of this machine. Both '\' and '/' are separators; the
// drive part is empty here.
#pragma once

#include <string>
#include <string_view>

namespace win32 {

// UTF-16 Windows path -> UTF-8 host path with '/' separators.
std::string to_host_path(std::u16string_view windows_path);

// UTF-8 host path -> UTF-16 Windows path with '\' separators.
std::u16string to_windows_path(std::string_view host_path);

} // namespace win32
