/*
 * Checks the wide-string helpers: the case-insensitive compares and the bounded copy and append
 * functions. The compare cases give the expected order as -1, 0 or 1. The copy cases fill the
 * destination with '#' and check the character just past the given size, to show nothing was
 * written beyond it.
 */
#include "win32/wstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

int sign(int value) {
    // _wcsicmp promises only the sign of its result, so the result is reduced to -1, 0 or 1 before
    // it is compared.
    return (value > 0) - (value < 0);
}

TEST(WideCompare, IgnoresCaseOfLatinGreekAndCyrillicLetters) {
    const struct {
        const char* name;
        LPCWSTR left, right;
        int order;
    } cases[] = {
        {"ASCII", u"C:\\Temp\\VELKO4XX6XX.PX_", u"c:\\temp\\velko4xx6xx.px_", 0},
        {"Latin-1", u"\u00C9T\u00C9", u"\u00E9t\u00E9", 0},
        {"Latin Extended-A", u"\u0141\u00D3D\u0179", u"\u0142\u00F3d\u017A", 0},
        {"Greek", u"\u0391\u03A9", u"\u03B1\u03C9", 0},
        {"Cyrillic", u"\u0401\u0416", u"\u0451\u0436", 0},
        {"multiplication sign is no letter", u"\u00D7", u"\u00F7", -1},
        {"prefix sorts first", u"abc", u"ABCD", -1},
        {"underscore before letters", u"A_", u"aa", -1},
        {"different", u"b", u"A", 1},
    };
    // "A_" against "aa" pins the folding to lower case: '_' (0x5F) sorts below 'a' (0x61) but
    // above 'A' (0x41). U+00D7 and U+00F7 are not a case pair, so they compare by value.
    for (const auto& c : cases) {
        EXPECT_EQ(sign(_wcsicmp(c.left, c.right)), c.order) << c.name;
        // lstrcmpiW's result is compared unchanged, so it must be exactly -1, 0 or 1.
        EXPECT_EQ(lstrcmpiW(c.left, c.right), c.order) << c.name;
    }
    EXPECT_EQ(_wcsnicmp(u"velkoA", u"VELKOb", 5), 0);
    // For a null argument _wcsicmp gives _NLSCMPERROR. lstrcmpiW instead sorts null before any
    // string, even an empty one, and treats two nulls as equal.
    EXPECT_EQ(_wcsicmp(nullptr, u"a"), _NLSCMPERROR);
    EXPECT_EQ(lstrcmpiW(nullptr, u""), -1);
    EXPECT_EQ(lstrcmpiW(nullptr, nullptr), 0);
    EXPECT_NE(wcscmp(u"A", u"a"), 0);
}

TEST(WideCopy, NeverWritesPastTheDestination) {
    const struct {
        const char* name;
        size_t size;
        LPCWSTR src;
        errno_t result;
        std::u16string text;
    } cases[] = {
        {"fits", 4, u"abc", 0, u"abc"},
        {"one short", 3, u"abc", ERANGE, u""},
        {"null source", 4, nullptr, EINVAL, u""},
    };
    for (const auto& c : cases) {
        WCHAR dest[8];
        std::fill(std::begin(dest), std::end(dest), u'#');
        EXPECT_EQ(wcscpy_s(dest, c.size, c.src), c.result) << c.name;
        EXPECT_EQ(std::u16string(dest), c.text) << c.name;
        // On ERANGE or EINVAL the destination is emptied rather than left with '#' or a partial
        // copy.
        EXPECT_EQ(dest[c.size], u'#') << c.name;
    }

    WCHAR dest[6] = u"ab";
    EXPECT_EQ(wcscat_s(dest, 6, u"cde"), 0);
    EXPECT_EQ(std::u16string(dest), u"abcde");
    // "abcde" and its terminator already fill all 6 places, so appending fails with ERANGE and the
    // destination is emptied.
    EXPECT_EQ(wcscat_s(dest, 6, u"f"), ERANGE);
    EXPECT_EQ(dest[0], u'\0');

    WCHAR cut[4];
    // _TRUNCATE copies the 3 characters that fit and reports STRUNCATE; a count of 5 does not fit
    // in 4 places and gives ERANGE.
    EXPECT_EQ(wcsncpy_s(cut, 4, u"abcdef", _TRUNCATE), STRUNCATE);
    EXPECT_EQ(std::u16string(cut), u"abc");
    EXPECT_EQ(wcsncpy_s(cut, 4, u"abcdef", 2), 0);
    EXPECT_EQ(std::u16string(cut), u"ab");
    EXPECT_EQ(wcsncpy_s(cut, 4, u"abcdef", 5), ERANGE);
}

} // namespace
