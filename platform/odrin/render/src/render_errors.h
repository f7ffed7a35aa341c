// Error records of the standard drawing (module handle null: the
// framework's own records).
#pragma once

#include "win32/types.h"

#include <cstdint>

namespace odrin::render {

constexpr std::int32_t allocation = 100;   // memory for the drawing could not be had
constexpr std::int32_t file_access = 105;  // a file could not be read
constexpr std::int32_t damaged_file = 106; // a file's contents are not what was expected
constexpr std::int32_t invalid_data = 110; // the data handed in cannot be drawn

inline constexpr const WCHAR* revision = u"$Workfile: standard_draw $ $Revision: 1 $";

[[noreturn]] void throw_render_error(std::int32_t code, const WCHAR* function_name,
                                     const WCHAR* detail);

} // namespace odrin::render
