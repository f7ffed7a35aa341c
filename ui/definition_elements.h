// Elements of the Advanced Definitions document. An element is the first open
// tag at or after a position and the first close tag after it; nothing is
// nested or counted, and an empty element has empty content.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

struct Element_Span {
    std::size_t content_start;
    std::size_t content_end;
};

// The element in `text` found from `start`, by the rule above.
std::optional<Element_Span> find_element(std::string_view text, std::string_view open_tag,
                                         std::string_view close_tag,
                                         std::size_t start = 0) noexcept;

// The content of the first element, when it is shorter than `capacity`: a
// content of capacity bytes or more would not fit its destination with a NUL
// and counts as missing.
std::optional<std::string_view> element_content(std::string_view text, std::string_view open_tag,
                                                std::string_view close_tag,
                                                std::size_t capacity) noexcept;

// 0 when the element is found in the NUL-terminated `text`, with the offsets
// of its content; -1 otherwise, leaving the offsets as they were.
int FindElement(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                std::size_t& content_start, std::size_t& content_end) noexcept;

// FindElement, and the content copied NUL-terminated into `destination`. A
// content that does not fit `capacity` gives -1 and nothing is written.
int ExtractElement(const char* text, const char* open_tag, const char* close_tag, std::size_t start,
                   std::size_t& content_start, std::size_t& content_end, char* destination,
                   std::size_t capacity) noexcept;

// An element's text as a decimal integer: leading white space, an optional
// sign, then the digits up to the first other character; no digits read 0.
// A number beyond 32 bits saturates at INT32_MIN or INT32_MAX.
std::int32_t ReadElementValue(std::string_view element_text) noexcept;
