// Whether a file can be handed to the system loader: the loader maps the
// file's segments, and touching a segment that lies past the end of a
// truncated file kills the process with SIGBUS.
#pragma once

#include <string>

namespace win32 {

// True when the file is a regular file holding a complete 64-bit ELF shared
// object: its header, its program headers and every loadable segment lie
// within the file.
bool is_complete_shared_object(const std::string& host_path);

} // namespace win32
