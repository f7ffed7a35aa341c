/*
 * Tests ZT_String's handling of null pointers, its append forms and its two comparisons. compare
 * and compare_no_case are checked only by the sign of their result, so any negative or positive
 * value passes.
 */
#include "odrin/zt_string.h"

#include <gtest/gtest.h>

namespace {

TEST(ZtString, NullPointersGiveTheEmptyString) {
    const WCHAR* none = nullptr;
    EXPECT_TRUE(ZT_String(none).is_empty());
    // A null pointer with a length of 5 still gives the empty string.
    EXPECT_TRUE(ZT_String(none, 5).is_empty());
    EXPECT_EQ(ZT_String(none).c_str()[0], u'\0');
    // A null pointer compares equal to the empty string.
    EXPECT_TRUE(ZT_String(u"") == none);
}

TEST(ZtString, AppendsAndCompares) {
    ZT_String path = u"c:";
    path += u'\\';
    path.append(u"drv").append(ZT_String(u"\\"));
    EXPECT_TRUE(path == u"c:\\drv\\");
    EXPECT_EQ(path.length(), 7u);
    EXPECT_EQ(path + u"x.dll", ZT_String(u"c:\\drv\\x.dll"));

    struct Case {
        const char* name;
        const WCHAR* a;
        const WCHAR* b;
        int exact;
        int no_case;
    };
    const Case cases[] = {
        {"equal", u"abc", u"abc", 0, 0},
        {"case differs", u"ABC", u"abc", -1, 0},
        {"letter differs", u"abc", u"abd", -1, -1},
        {"prefix", u"ab", u"abc", -1, -1},
        {"file name", u"Velko4xx6xx.PX_", u"velko4xx6xx.px_", -1, 0},
    };
    for (const Case& c : cases) {
        const ZT_String a(c.a);
        auto sign = [](int v) { return (v > 0) - (v < 0); };
        EXPECT_EQ(sign(a.compare(c.b)), c.exact) << c.name;
        EXPECT_EQ(sign(a.compare_no_case(c.b)), c.no_case) << c.name;
        // Swapping the operands must flip the sign of compare_no_case.
        EXPECT_EQ(sign(ZT_String(c.b).compare_no_case(c.a)), -c.no_case) << c.name;
    }
}

} // namespace
