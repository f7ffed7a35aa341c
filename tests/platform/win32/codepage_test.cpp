/*
 * Checks WideCharToMultiByte and MultiByteToWideChar, and the ANSI code page that CP_ACP stands
 * for. to_bytes and to_wide use the two-call pattern: first a null buffer to learn the size, then
 * the real conversion, which must return that same size. Cases are tables run in loops, and each
 * failure message carries the case name. TearDown resets the test state after each test, so the
 * code page changed in the last test does not reach the others.
 */
#include "win32/codepage.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class CodePageTest : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }
};

// used_default is passed only to the second call, because the size query needs no report of
// substitutions.
std::string to_bytes(UINT code_page, std::u16string_view text, BOOL* used_default = nullptr) {
    const int size = WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                         nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    EXPECT_EQ(WideCharToMultiByte(code_page, 0, text.data(), static_cast<int>(text.size()),
                                  bytes.data(), size, nullptr, used_default),
              size);
    return bytes;
}

std::u16string to_wide(UINT code_page, std::string_view bytes) {
    const int size =
        MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string text(static_cast<size_t>(size), u'\0');
    EXPECT_EQ(MultiByteToWideChar(code_page, 0, bytes.data(), static_cast<int>(bytes.size()),
                                  text.data(), size),
              size);
    return text;
}

TEST_F(CodePageTest, CodePage1252RoundTripsAndMarksUnmappableCharacters) {
    const struct {
        const char* name;
        UINT code_page;
        std::u16string text;
        std::string bytes;
        bool used_default;
        std::u16string back;
    } cases[] = {
        {"ASCII", 1252, u"V_PMOD01.DLL", "V_PMOD01.DLL", false, u"V_PMOD01.DLL"},
        {"Latin-1 and the euro", CP_ACP, u"J\u00FCrgen \u20AC", "J\xFCrgen \x80", false,
         u"J\u00FCrgen \u20AC"},
        {"unmapped characters", 1252, u"a\u4E2Db\u0100", "a?b?", true, u"a?b?"},
        {"surrogate pair is one character", 1252, u"x\U0001F600y", "x?y", true, u"x?y"},
        {"unassigned bytes map to C1 controls", 1252, u"\u0081\u009D", "\x81\x9D", false,
         u"\u0081\u009D"},
        {"UTF-8", CP_UTF8, u"\u00E9\u4E2D", "\xC3\xA9\xE4\xB8\xAD", false, u"\u00E9\u4E2D"},
    };
    for (const auto& c : cases) {
        // -1 is neither TRUE nor FALSE, so the check shows that the call wrote the flag.
        BOOL used_default = -1;
        const std::string bytes =
            to_bytes(c.code_page, c.text, c.code_page == CP_UTF8 ? nullptr : &used_default);
        EXPECT_EQ(bytes, c.bytes) << c.name;
        if (c.code_page != CP_UTF8) {
            EXPECT_EQ(used_default, c.used_default ? TRUE : FALSE) << c.name;
        }
        EXPECT_EQ(to_wide(c.code_page, bytes), c.back) << c.name;
    }
}

TEST_F(CodePageTest, TerminatorConventionSizeQueryAndShortBuffers) {
    // A count of -1 converts through the terminator and counts it, so "abc" needs 4 bytes.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4)
        << "-1 counts the terminator";
    char bytes[8];
    std::fill(std::begin(bytes), std::end(bytes), '#');
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, bytes, 4, nullptr, nullptr), 4);
    EXPECT_STREQ(bytes, "abc");

    std::fill(std::begin(bytes), std::end(bytes), '#');
    SetLastError(0);
    // A buffer of 3 has no room for the terminator, so the call fails with
    // ERROR_INSUFFICIENT_BUFFER and bytes[3] keeps its '#'.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, bytes, 3, nullptr, nullptr), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(bytes[3], '#');

    WCHAR wide[8];
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "\xE9t\xE9", -1, wide, 8), 4);
    EXPECT_EQ(std::u16string(wide), u"\u00E9t\u00E9");
    SetLastError(0);
    // Three characters into room for two fails the same way, with no terminator involved.
    EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 2), 0);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));

    BOOL used_default = FALSE;
    // With a default character given, the unmapped character is written as '*' instead of the '?'
    // seen in the table above.
    EXPECT_EQ(WideCharToMultiByte(1252, 0, u"\u4E2D", 1, bytes, 8, "*", &used_default), 1);
    EXPECT_EQ(bytes[0], '*') << "a given default character";
    EXPECT_TRUE(used_default);
}

TEST_F(CodePageTest, BadArgumentsAreRefused) {
    char bytes[8];
    BOOL used_default = FALSE;
    const struct {
        const char* name;
        std::function<int()> call;
        DWORD error;
    } cases[] = {
        {"zero count",
         [&] { return WideCharToMultiByte(1252, 0, u"a", 0, bytes, 8, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"unknown code page",
         [&] { return WideCharToMultiByte(12345, 0, u"a", 1, bytes, 8, nullptr, nullptr); },
         ERROR_INVALID_PARAMETER},
        {"default character with UTF-8",
         [&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, bytes, 8, nullptr, &used_default); },
         ERROR_INVALID_PARAMETER},
        {"strict UTF-8 with a lone surrogate",
         [&] {
             return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xD800", 1, bytes, 8,
                                        nullptr, nullptr);
         },
         ERROR_NO_UNICODE_TRANSLATION},
        {"strict decoding of bad UTF-8",
         [&] { return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "\xC3", 1, nullptr, 0); },
         ERROR_NO_UNICODE_TRANSLATION},
        {"unknown flag",
         [&] { return WideCharToMultiByte(1252, 0x1, u"a", 1, bytes, 8, nullptr, nullptr); },
         ERROR_INVALID_FLAGS},
    };
    for (const auto& c : cases) {
        // Clearing the error first makes sure the code checked next comes from this call.
        SetLastError(0);
        EXPECT_EQ(c.call(), 0) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    // Without MB_ERR_INVALID_CHARS, the truncated sequence after 'a' decodes as U+FFFD rather than
    // failing.
    EXPECT_EQ(to_wide(CP_UTF8, "a\xC3"), u"a\uFFFD") << "lenient decoding replaces";
}

TEST_F(CodePageTest, AnsiCodePageCanBeChanged) {
    // 1252 is the starting ANSI code page. set_ansi_code_page changes what CP_ACP means until
    // TearDown resets it.
    EXPECT_EQ(GetACP(), 1252u);
    win32::testing::set_ansi_code_page(932);
    EXPECT_EQ(GetACP(), 932u);
    EXPECT_EQ(to_bytes(CP_ACP, u"\u65E5"), "\x93\xFA");
    EXPECT_EQ(to_wide(CP_ACP, "\x93\xFA"), u"\u65E5");
}

} // namespace
