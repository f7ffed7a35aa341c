// What the module loader knows of a loaded module, for the other parts of
// the stand-in (resources read the module's embedded resource data).
#pragma once

#include "win32/types.h"

#include <cstdint>
#include <span>

namespace win32 {

// The resource section of a loaded module (empty when it has none or the
// handle is unknown).
std::span<const std::uint8_t> module_resource_data(HMODULE module);

// The loaded module, or the host executable, whose own object holds the
// code at `address`; null for code of any other object.
HMODULE module_holding(const void* address);

} // namespace win32
