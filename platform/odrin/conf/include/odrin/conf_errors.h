// Codes of the error records this library throws (module handle null: the
// framework's own records).
#pragma once

#include <cstdint>

namespace odrin::conf_errors {
constexpr std::int32_t allocation = 100;   // an object could not be made
constexpr std::int32_t file_access = 105;  // a file could not be read or written
constexpr std::int32_t damaged_file = 106; // a file's contents are not what was expected
} // namespace odrin::conf_errors
