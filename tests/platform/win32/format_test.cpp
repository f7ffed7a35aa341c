/*
 * Tests the wide formatting calls swprintf_s and _scwprintf against fixed expected text. It covers
 * conversions, argument sizes, widths, precision and flags. It checks that a buffer that is too
 * small is never written past. It also checks that malformed specs are refused with -1 and an
 * emptied buffer. narrow and format are helpers that turn results into readable failure messages
 * and check the returned length.
 */
#include "win32/wstring.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

std::string narrow(std::u16string_view text) {
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? static_cast<char>(c) : '?';
    return out;
}

// Formats into a 256-character buffer and checks that the returned count is non-negative and
// equals the string's length.
template <typename... Args> std::u16string format(LPCWSTR spec, Args... args) {
    WCHAR buffer[256];
    const int length = swprintf_s(buffer, 256, spec, args...);
    EXPECT_GE(length, 0) << narrow(spec);
    EXPECT_EQ(static_cast<size_t>(length), wcslen(buffer)) << narrow(spec);
    return buffer;
}

TEST(WideFormat, Conversions) {
    const struct {
        const char* name;
        std::u16string actual;
        std::u16string expected;
    } cases[] = {
        {"version triple", format(u"%d,%d,%d", 2, 6, 1), u"2,6,1"},
        {"translation", format(u"%X,%X", 0x04B00409u, 0x04E40409u), u"4B00409,4E40409"},
        {"copies caption", format(u"Print Spool Status (%d Copies)", 3),
         u"Print Spool Status (3 Copies)"},
        {"wide and narrow text", format(u"%s - by %S", u"LF4xx6xx", "VELKO"),
         u"LF4xx6xx - by VELKO"},
        {"narrow text in the ANSI code page", format(u"%S", "caf\xE9"), u"caf\u00E9"},
        {"explicit sizes of text", format(u"%hs|%ls|%ws", "a", u"b", u"c"), u"a|b|c"},
        {"characters", format(u"%c%C", u'\u00E9', 'x'), u"\u00E9x"},
        {"negative and unsigned", format(u"%d %u %i", -5, 4000000000u, -1), u"-5 4000000000 -1"},
        {"l is 32 bits", format(u"%ld %lu %lx", -7, 0xFFFFFFFFu, 255), u"-7 4294967295 ff"},
        {"64 bits", format(u"%I64d %lld %llX", INT64_MIN, 1LL << 40, 0xABCDEF012345ULL),
         u"-9223372036854775808 1099511627776 ABCDEF012345"},
        {"short", format(u"%hd %hu", 70000, 70000), u"4464 4464"},
        {"width and zero padding", format(u"[%5d][%-5d][%05d][%05X]", 42, 42, -42, 0xBEEF),
         u"[   42][42   ][-0042][0BEEF]"},
        {"width and precision from arguments", format(u"[%*d][%.*s]", 4, 7, 2, u"abcdef"),
         u"[   7][ab]"},
        {"text width", format(u"[%6s][%-6s]", u"ab", u"ab"), u"[    ab][ab    ]"},
        {"percent", format(u"100%%"), u"100%"},
        {"null text", format(u"%s", static_cast<LPCWSTR>(nullptr)), u"(null)"},
        {"floating", format(u"%.2f %g", 3.14159, 0.5), u"3.14 0.5"},
        {"hash flag", format(u"%#x", 255), u"0xff"},
    };
    // Prints the ASCII form of the actual text on a mismatch.
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name << ": " << narrow(c.actual);
}

// Each case starts from a buffer filled with '#'. Size 6 fits "12345" plus its terminator and
// returns 5, while size 5 has no room for the terminator and returns -1 with an empty string.
TEST(WideFormat, NeverWritesPastTheBuffer) {
    const struct {
        const char* name;
        size_t size;
        int result;
        std::u16string text;
    } cases[] = {
        {"fits with its terminator", 6, 5, u"12345"},
        {"no room for the terminator", 5, -1, u""},
        {"far too small", 1, -1, u""},
    };
    for (const auto& c : cases) {
        WCHAR buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        EXPECT_EQ(swprintf_s(buffer, c.size, u"%d", 12345), c.result) << c.name;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.name;
        // A '#' still at index size shows nothing was written beyond the given size.
        EXPECT_EQ(buffer[c.size], u'#') << c.name;
    }
    // Unlike size 1, size 0 leaves buffer[0] untouched, because there is no room even for a
    // terminator.
    WCHAR buffer[4] = u"#";
    EXPECT_EQ(swprintf_s(buffer, 0, u"x"), -1) << "size 0";
    EXPECT_EQ(buffer[0], u'#');
    // The count excludes the terminator: "key=00003" is 9 characters.
    EXPECT_EQ(_scwprintf(u"%s=%05d", u"key", 3), 9);
}

TEST(WideFormat, BadFormatsAreRefused) {
    // These cover a lone percent sign, an unknown type, %n, and a width and precision far too
    // large.
    const LPCWSTR formats[] = {u"%", u"%q", u"%n", u"%99999999d", u"%.99999999s"};
    for (const LPCWSTR spec : formats) {
        WCHAR buffer[16] = u"#";
        int written = 0;
        // &written is the spare argument, so a %n that wrote through it would change written from
        // 0.
        EXPECT_EQ(swprintf_s(buffer, 16, spec, &written), -1) << narrow(spec);
        EXPECT_EQ(buffer[0], u'\0') << narrow(spec);
        EXPECT_EQ(written, 0) << narrow(spec);
    }
}

} // namespace
