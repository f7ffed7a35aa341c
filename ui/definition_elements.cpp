/*
 * Finds elements by plain substring search and reads their text as integers. The string_view
 * functions do the work, and the C-string versions wrap them with offset out-parameters and a -1/0
 * result.
 */
#include "definition_elements.h"

#include <cstring>
#include <limits>

std::optional<Element_Span> find_element(std::string_view text, std::string_view open_tag,
                                         std::string_view close_tag, std::size_t start) noexcept {
    const std::size_t open_at = text.find(open_tag, start);
    if (open_at == std::string_view::npos)
        return std::nullopt;
    // Only this first open tag counts, even when no close tag follows it.
    const std::size_t content_start = open_at + open_tag.size();
    // An open tag that ends the text leaves no room for content or a close tag, so the element is
    // missing.
    if (content_start >= text.size())
        return std::nullopt;
    const std::size_t close_at = text.find(close_tag, content_start);
    if (close_at == std::string_view::npos)
        return std::nullopt;
    return Element_Span{content_start, close_at};
}

std::optional<std::string_view> element_content(std::string_view text, std::string_view open_tag,
                                                std::string_view close_tag,
                                                std::size_t capacity) noexcept {
    const std::optional<Element_Span> span = find_element(text, open_tag, close_tag);
    // With a capacity of 10, a content of 9 bytes passes and one of 10 fails, because the caller
    // needs a byte left for the NUL.
    if (!span || span->content_end - span->content_start >= capacity)
        return std::nullopt;
    return text.substr(span->content_start, span->content_end - span->content_start);
}

// The text is read up to its NUL, and the offsets are written only on success.
int FindElement(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                std::size_t& content_start, std::size_t& content_end) noexcept {
    const std::optional<Element_Span> span = find_element(text, open_tag, close_tag, start);
    if (!span)
        return -1;
    content_start = span->content_start;
    content_end = span->content_end;
    return 0;
}

int ExtractElement(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                   std::size_t& content_start, std::size_t& content_end, char* destination,
                   std::size_t capacity) noexcept {
    const std::optional<Element_Span> span = find_element(text, open_tag, close_tag, start);
    if (!span)
        return -1;
    const std::size_t length = span->content_end - span->content_start;
    // A length below capacity leaves room for the NUL written after the copied bytes.
    if (length >= capacity)
        return -1;
    std::memcpy(destination, text + span->content_start, length);
    destination[length] = '\0';
    content_start = span->content_start;
    content_end = span->content_end;
    return 0;
}

namespace {

// Space plus tab, line feed, vertical tab, form feed and carriage return, with no dependence on
// the locale.
bool is_white_space(char c) noexcept {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

bool is_digit(char c) noexcept {
    return c >= '0' && c <= '9';
}

} // namespace

// For "  -2147483649" the sign sets the limit to 2147483648. The digits build 2147483649, which is
// clamped to 2147483648 and negated to INT32_MIN.
std::int32_t ReadElementValue(std::string_view element_text) noexcept {
    std::size_t at = 0;
    while (at < element_text.size() && is_white_space(element_text[at]))
        ++at;
    bool negative = false;
    // A lone sign with no digits after it still reads 0.
    if (at < element_text.size() && (element_text[at] == '-' || element_text[at] == '+'))
        negative = element_text[at++] == '-';
    // The magnitude stops growing at the first value beyond the 32-bit range.
    const std::int64_t limit = negative ? -std::int64_t{std::numeric_limits<std::int32_t>::min()}
                                        : std::numeric_limits<std::int32_t>::max();
    std::int64_t magnitude = 0;
    for (; at < element_text.size() && is_digit(element_text[at]); ++at) {
        // Digits stop being added once the magnitude reaches the limit. The magnitude then stays
        // below ten times the limit, well inside int64.
        if (magnitude < limit)
            magnitude = magnitude * 10 + (element_text[at] - '0');
    }
    // For "99999999999", growth stops at 9999999999, which is clamped to 2147483647.
    if (magnitude > limit)
        magnitude = limit;
    return static_cast<std::int32_t>(negative ? -magnitude : magnitude);
}
