/*
 * Tests the shared language setting and the help request log. GetLanguage answers "en" until
 * ocreg::set_language accepts another folder name, and _DoHtmlHelp records each call that names a
 * help file. The fixture's TearDown and the calls to clear_help_requests put that shared state
 * back to its start, so no test sees a setting or a request left over from another.
 */
#include "ocreg/help.h"
#include "ocreg/language.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class Language : public ::testing::Test {
  protected:
    void TearDown() override { ocreg::reset_language(); }
};

TEST_F(Language, IsEnglishUnlessSetOtherwise) {
    const WCHAR* folder = GetLanguage();
    EXPECT_EQ(std::u16string(folder), u"en");

    ASSERT_TRUE(ocreg::set_language(u"fr"));
    EXPECT_EQ(std::u16string(GetLanguage()), u"fr");
    // The pointer from the first call still equals the one after the change, so GetLanguage keeps
    // handing out the same buffer and only its contents change.
    EXPECT_EQ(GetLanguage(), folder) << "earlier answers stay valid";

    ocreg::reset_language();
    EXPECT_EQ(std::u16string(GetLanguage()), u"en");
}

TEST_F(Language, RefusesNamesThatAreNoFolderNameAndKeepsTheCurrentOne) {
    struct Case {
        const char* name;
        std::u16string folder;
        bool accepted;
    };
    const Case cases[] = {
        {"empty", u"", false},
        {"longest", std::u16string(ocreg::language_name_capacity, u'z'), true},
        {"one too long", std::u16string(ocreg::language_name_capacity + 1, u'z'), false},
        {"backslash", u"en\\fr", false},
        {"slash", u"en/fr", false},
    };
    for (const Case& c : cases) {
        // Each case starts from "it", so a refused name shows up as "it" being kept.
        ASSERT_TRUE(ocreg::set_language(u"it"));
        EXPECT_EQ(ocreg::set_language(c.folder), c.accepted) << c.name;
        EXPECT_EQ(std::u16string(GetLanguage()), c.accepted ? c.folder : u"it") << c.name;
    }
}

TEST(Help, RecordsEveryRequest) {
    ocreg::clear_help_requests();
    EXPECT_EQ(_DoHtmlHelp(u"drv_velko_lf4xx6xx_en.chm", u"html/menu02", 0), 1);
    EXPECT_EQ(_DoHtmlHelp(u"other.chm", nullptr, 0), 1);
    // A null help file is refused with 0 and not recorded, which is why only two requests remain;
    // the null topic of the second call is recorded as an empty string.
    EXPECT_EQ(_DoHtmlHelp(nullptr, u"html/menu01", 0), 0);

    const auto requests = ocreg::help_requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].help_file, u"drv_velko_lf4xx6xx_en.chm");
    EXPECT_EQ(requests[0].topic, u"html/menu02");
    EXPECT_EQ(requests[0].command, 0);
    EXPECT_EQ(requests[1].topic, u"");
    ocreg::clear_help_requests();
    EXPECT_TRUE(ocreg::help_requests().empty());
}

} // namespace
