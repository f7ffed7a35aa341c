// Parsing the JSON files of the framework, by one policy for all of them:
// the whole text must be one JSON value; a NUL byte, a number beyond the
// range of a double, a member given twice in one object, a text or member
// name holding U+0000 and nesting deeper than largest_depth are refused
// with their place. Nothing of the parser library escapes: every fault is
// an odrjson::Error.
#pragma once

#include "odrjson/json_error.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string_view>

namespace odrjson {

// Objects keep their members in file order.
using Json = nlohmann::ordered_json;
using Pointer = Json::json_pointer;

// Arrays and objects within one another; the framework's files need a
// tenth of it.
inline constexpr std::size_t largest_depth = 64;

Json parse(std::string_view text);

// The text the framework writes a document as: indented by two spaces,
// ending in a line break.
std::string file_text(const Json& document);

// Line and column (both from 1, the column in bytes) of byte `offset`;
// an offset past the end names the place after the last byte.
std::string text_place(std::string_view text, std::size_t offset);

} // namespace odrjson
