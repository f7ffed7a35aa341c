// Reads the resource data that the build embeds into a module's ".rsrc" section.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace win32 {

// The bytes of the ".rsrc" section of the ELF file at host_path; empty when the
// file cannot be read, is not an ELF file or has no such section.
std::vector<std::uint8_t> read_resource_section(const std::string& host_path);

} // namespace win32
