// Text conversions for the terminal.
#pragma once

#include <string>
#include <string_view>

namespace plothost {

std::string narrow(std::u16string_view text);
std::u16string widen(std::string_view text);

} // namespace plothost
