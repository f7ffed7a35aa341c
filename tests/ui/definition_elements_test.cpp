/*
 * Table-driven checks of the element helpers. FindElement searches from a start offset for the
 * first open tag and then for the first close tag after it. ExtractElement refuses content that
 * would fill the whole destination. ReadElementValue reads leading whitespace, an optional sign
 * and digits, saturating beyond 32 bits.
 */
#include "definition_elements.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>

namespace {

TEST(FindElement, FirstOpenTagAndFirstCloseTagAfterIt) {
    // content_start and content_end are offsets into text of the bytes between the tags; 99 in a
    // row means a failed search leaves the outputs as they were.
    const struct {
        const char* name;
        const char* text;
        std::size_t start;
        int result;
        std::size_t content_start;
        std::size_t content_end;
    } cases[] = {
        {"plain element", "<a>x</a>", 0, 0, 3, 4},
        {"empty element", "<a></a>", 0, 0, 3, 3},
        {"inner open tag is content", "<a>x<a>y</a>", 0, 0, 3, 8},
        {"close tag only before the open tag", "</a><a>x", 0, -1, 99, 99},
        {"only the first open tag is tried", "<a>x<a>y", 0, -1, 99, 99},
        {"open tag at the very end", "xx<a>", 0, -1, 99, 99},
        {"search from a later start", "<a>1</a><a>2</a>", 1, 0, 11, 12},
        {"start beyond the text", "<a>1</a>", 40, -1, 99, 99},
        {"no open tag", "abc", 0, -1, 99, 99},
    };
    for (const auto& c : cases) {
        // Both outputs are seeded with 99 so a failing call is seen not to write them.
        std::size_t content_start = 99;
        std::size_t content_end = 99;
        EXPECT_EQ(FindElement(c.text, "<a>", "</a>", c.start, content_start, content_end), c.result)
            << c.name;
        EXPECT_EQ(content_start, c.content_start) << c.name;
        EXPECT_EQ(content_end, c.content_end) << c.name;
    }
}

// A capacity of 4 leaves room for three bytes and the terminator: "abc" is copied, while the four
// bytes "abcd" are refused with -1.
TEST(ExtractElement, ContentOfCapacityBytesCountsAsMissing) {
    char destination[8];
    std::size_t content_start = 0;
    std::size_t content_end = 0;
    ASSERT_EQ(
        ExtractElement("<a>abc</a>", "<a>", "</a>", 0, content_start, content_end, destination, 4),
        0);
    EXPECT_STREQ(destination, "abc");

    // Seeding "kept" and 99 shows a refused extraction writes neither the destination nor the
    // offsets.
    std::memcpy(destination, "kept", 5);
    content_start = content_end = 99;
    EXPECT_EQ(
        ExtractElement("<a>abcd</a>", "<a>", "</a>", 0, content_start, content_end, destination, 4),
        -1);
    EXPECT_STREQ(destination, "kept") << "nothing is written, not even cut short";
    EXPECT_EQ(content_start, 99u);
    EXPECT_EQ(content_end, 99u);
}

// "- 5" reads 0 because a space after the sign is no digit, and "\xff" followed by "9" reads 0
// because that first byte is neither whitespace, sign nor digit. The literal is split so the hex
// escape does not take the 9.
TEST(ReadElementValue, LeadingSpaceSignAndDigits) {
    const struct {
        const char* text;
        std::int32_t value;
    } cases[] = {
        {"abc", 0},
        {"", 0},
        {" 2x", 2},
        {"-50", -50},
        {"+7", 7},
        {"\t\r\n 12", 12},
        {"0012", 12},
        {"- 5", 0},
        {"\xff"
         "9",
         0},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        // Beyond 32 bits the value saturates.
        {"2147483648", INT32_MAX},
        {"-2147483649", INT32_MIN},
        {"99999999999999999999999999", INT32_MAX},
        {"-99999999999999999999999999", INT32_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadElementValue(c.text), c.value) << '"' << c.text << '"';
}

} // namespace
