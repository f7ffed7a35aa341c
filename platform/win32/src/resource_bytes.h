// Bounded reading of little-endian resource data, shared by the resource and
// version-record readers. Every read checks its bounds; nothing is assumed
// about the alignment of the bytes.
#pragma once

#include "case_fold.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <string_view>

namespace win32::res {

using Bytes = std::span<const std::uint8_t>;

constexpr std::size_t align4(std::size_t offset) {
    return (offset + 3) & ~std::size_t{3};
}

// The value of type T at offset, or none when it does not lie within bytes.
template <typename T> std::optional<T> load(Bytes bytes, std::size_t offset) {
    if (offset > bytes.size() || bytes.size() - offset < sizeof(T))
        return std::nullopt;
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

// Length in bytes of the terminated UTF-16 text at offset, without its
// terminator; none when no terminator lies within bytes.
inline std::optional<std::size_t> text_length(Bytes bytes, std::size_t offset) {
    for (std::size_t at = offset; at + 2 <= bytes.size(); at += 2) {
        if (load<char16_t>(bytes, at) == u'\0')
            return at - offset;
    }
    return std::nullopt;
}

// Whether the stored UTF-16 bytes (no terminator) spell text, ignoring case.
inline bool equal_ignoring_case(Bytes stored, std::u16string_view text) {
    if (stored.size() != text.size() * 2)
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char16_t c;
        std::memcpy(&c, stored.data() + 2 * i, 2);
        if (fold_case(c) != fold_case(text[i]))
            return false;
    }
    return true;
}

} // namespace win32::res
