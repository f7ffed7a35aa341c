// UTF-16 <-> UTF-8 for the files of this library.
#pragma once

#include "odrin/zt_string.h"

#include <optional>
#include <string>
#include <string_view>

namespace odrin::conf {

std::string to_utf8(std::u16string_view text);
// Nothing when `text` is not valid UTF-8.
std::optional<ZT_String> from_utf8(std::string_view text);

} // namespace odrin::conf
