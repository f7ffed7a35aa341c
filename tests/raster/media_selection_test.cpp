// Paper source, paper size row, colour flag and copies read from the plot's
// configuration.
#include "device_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr std::int32_t kept_index = 5; // a row every list has; shows an index left alone

// Lets each test install a plot configuration on the shared device before calling one of its read_
// methods.
class Media_Selection : public Raster_Device_Test {
  protected:
    void set_up_plot(Plot_Setup setup) {
        const Definition_Holder plot = make_plot_definition(setup);
        device->set_plotter_definition(plot.get());
    }
};

// Only the exact texts P0 to P3 select sources 0 to 3. Any other text gives 0, including P4, lower
// case, a trailing space or an empty text. m_paper_source is preset to 9 to show that the read
// overwrites it in every case.
TEST_F(Media_Selection, PaperSourceIsOneOfTheFourNamesExactly) {
    struct Case {
        std::u16string source;
        std::int32_t expected;
    };
    const Case cases[] = {
        {u"P0", 0}, {u"P1", 1}, {u"P2", 2},  {u"P3", 3},
        {u"P4", 0}, {u"p1", 0}, {u"P1 ", 0}, {u"", 0},
    };
    for (const Case& c : cases) {
        const std::string name(c.source.begin(), c.source.end());
        SCOPED_TRACE("source \"" + name + "\"");
        set_up_plot({.media_source = c.source});
        device->m_paper_source = 9;
        device->read_paper_source();
        EXPECT_EQ(device->m_paper_source, c.expected);
    }
}

// The list is picked by the Device_ID group and by the source, so read_paper_source must run
// before read_paper_size_index. A media size matches a row when it begins with the row's name
// written with underscores for spaces, so trailing text still matches. A shorter name, spaces or
// other case do not match. The cases expect User-Custom 1 to take the UserDefined row: 11 in the
// 24-inch manual list, 9 in the 44-inch borderless list. With no match or no group, the index
// stays at kept_index.
TEST_F(Media_Selection, PaperSizeRowComesFromTheListOfTheDeviceGroupAndSource) {
    struct Case {
        const char* name;
        std::u16string media_size;
        std::u16string source;
        std::int32_t device_id;
        std::int32_t expected;
    };
    const Case cases[] = {
        {"user size, 24-inch manual feed", u"User-Custom 1", u"P3", 0, 11},
        {"user size, 44-inch borderless", u"User-Custom 1", u"P2", 2, 9},
        {"A1 landscape roll, 44-inch", u"A1_Roll_Paper_Landscape", u"P0", 3, 7},
        {"A1 landscape roll, 24-inch: no row", u"A1_Roll_Paper_Landscape", u"P0", 1, kept_index},
        {"trailing text after the match name", u"A4_Roll_Paper_Portrait_(210_x_297_mm)", u"P0", 2,
         0},
        {"shorter than every match name", u"A4_Roll_Paper", u"P0", 2, kept_index},
        {"spaces are not underscores", u"A4 Roll Paper Portrait", u"P0", 2, kept_index},
        {"case matters", u"a4_Roll_Paper_Portrait", u"P0", 2, kept_index},
        {"device of no group", u"A4_Roll_Paper_Portrait", u"P0", 4, kept_index},
        {"UserDefined itself", u"UserDefined", u"P1", 0, 11},
        {"save roll ARCH E, 44-inch", u"ARCH_E_Save_Roll_Paper", u"P1", 2, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot({.media_size = c.media_size,
                     .media_source = c.source,
                     .items = {{u"Device_ID", c.device_id}}});
        device->m_paper_size_index = kept_index;
        device->read_paper_source();
        device->read_paper_size_index();
        EXPECT_EQ(device->m_paper_size_index, c.expected);
    }
}

// Of the values tried, only 4 and 256 set m_color_print to 1. Copies are stored as given, 0 and
// negative counts included.
TEST_F(Media_Selection, ColourFlagAndCopies) {
    struct Case {
        std::int32_t color_value;
        std::int32_t color_print;
    };
    const Case cases[] = {{4, 1}, {256, 1}, {-4, 0}, {-256, 0}, {0, 0}, {24, 0}, {2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color_value);
        set_up_plot({.color_value = c.color_value});
        device->read_color_print_flag();
        EXPECT_EQ(device->m_color_print, c.color_print);
    }
    for (const std::int32_t copies : {1, 3, 0, -2}) {
        SCOPED_TRACE(copies);
        set_up_plot({.copies = copies});
        device->read_copies();
        EXPECT_EQ(device->m_copies, copies);
    }
}

} // namespace
