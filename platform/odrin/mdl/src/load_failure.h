// Detail texts of the records a failed load throws.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace odrmdl {

struct Text_Place {
    std::size_t line;   // from 1
    std::size_t column; // from 1, in bytes
};

// Line and column of byte `offset` of `text` (an offset past the end
// names the place after the last byte).
Text_Place place_of(std::string_view text, std::size_t offset);

// The explanation part of a JSON parser message, without the parser's
// own tag and position.
std::string parser_reason(std::string_view message);

// "line L, column C: <reason>"
std::u16string damage_text(Text_Place place, std::string_view reason);

} // namespace odrmdl
