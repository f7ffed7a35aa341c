/*
 * Checks that extract_compound_str_ex splits a text at its first '|' into the parts before and
 * after it. When there is no '|', or the text is empty or null, it returns false and leaves both
 * outputs unchanged.
 */
#include "mdl_fixtures.h"

#include "odrmdl/compound_string.h"

#include <gtest/gtest.h>

namespace {

TEST(CompoundString, SplitsAtTheFirstSeparator) {
    struct Case {
        const WCHAR* text;
        bool split;
        const WCHAR* first;
        const WCHAR* second;
    };
    const Case cases[] = {
        {u"VELKO LF4xx6xx|VELKO LF4x6 24in", true, u"VELKO LF4xx6xx", u"VELKO LF4x6 24in"},
        {u"a|b|c", true, u"a", u"b|c"},
        {u"|model", true, u"", u"model"},
        {u"family|", true, u"family", u""},
        {u"|", true, u"", u""},
        {u"no separator", false, u"kept", u"kept"},
        {u"", false, u"kept", u"kept"},
        {nullptr, false, u"kept", u"kept"},
    };
    for (const Case& c : cases) {
        // Both outputs start as "kept", so a case that does not split shows they were left alone.
        ZT_String first(u"kept");
        ZT_String second(u"kept");
        const std::string name = mdl_test::narrow(c.text);
        EXPECT_EQ(extract_compound_str_ex(c.text, first, second), c.split) << name;
        EXPECT_EQ(first, c.first) << name;
        EXPECT_EQ(second, c.second) << name;
    }
}

} // namespace
