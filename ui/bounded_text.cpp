/*
 * Implements Bounded_Text's writes: each append either copies its whole text and re-terminates, or
 * sets overflowed and writes nothing, then and after.
 */
#include "bounded_text.h"

#include <charconv>
#include <cstring>

Bounded_Text::Bounded_Text(char* destination, std::size_t capacity) noexcept
    : destination_(destination), capacity_(capacity) {
    // An empty writer is already an empty string; this needs a capacity of at least 1.
    destination_[0] = '\0';
}

void Bounded_Text::append(std::string_view text) noexcept {
    // One byte must stay for the NUL. With capacity 8 and size 3, a 5-character text overflows and
    // a 4-character one fits.
    if (overflowed_ || text.size() >= capacity_ - size_) {
        overflowed_ = true;
        return;
    }
    std::memcpy(destination_ + size_, text.data(), text.size());
    size_ += text.size();
    destination_[size_] = '\0';
}

void Bounded_Text::append_decimal(std::int32_t value) noexcept {
    // Twelve chars hold the longest int32 text, "-2147483648", eleven chars.
    char digits[12];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, value);
    append({digits, static_cast<std::size_t>(end.ptr - digits)});
}
