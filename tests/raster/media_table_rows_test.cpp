// Every row of the paper size lists and of the media parameter tables with
// its absolute values: what the print module is sent for each paper.
#include "media_parameter_tables.h"
#include "paper_size_lists.h"

#include <gtest/gtest.h>

#include <span>
#include <string>

namespace {

// Folds the name and all five numbers into one string, so a failing row shows every field of both
// sides at once.
std::string text_of(const Paper_Size_Entry& row) {
    const std::u16string_view name = media_name_text(row.name);
    return std::string(name.begin(), name.end()) + " code " + std::to_string(row.paper_size_code) +
           " size " + std::to_string(row.width) + " x " + std::to_string(row.height) +
           " printable " + std::to_string(row.printable_width) + " x " +
           std::to_string(row.printable_height);
}

// Lists the eleven columns in a fixed order, separated by spaces, for the same reason.
std::string text_of(const Media_Parameter_Row& row) {
    std::string text;
    for (const std::int32_t value :
         {row.media_code, row.job_value_1, row.job_value_2, row.job_value_3, row.resolution_1,
          row.resolution_2, row.resolution_3, row.resolution_4, row.option_flags, row.job_value_4,
          row.page_color_code})
        text += std::to_string(value) + " ";
    return text;
}

// The row of the 24-inch list, or not_narrow when only the 44-inch list has it.
constexpr int not_narrow = -1;
// One expected 44-inch row, with its index in the 24-inch list of the same source, or not_narrow.
struct Size_Row {
    int narrow_row;
    Paper_Size_Entry entry;
};

// 27 rows in 44-inch order. Roll paper prints 84 less than the paper both ways: A4 portrait 2976 x
// 4209 prints 2892 x 4125. The not_narrow rows are exactly those wider than 8640, so the 24-inch
// indexes run on without them and reach 19 at UserDefined.
const Size_Row roll_rows[] = {
    {0, {u"A4 Roll Paper Portrait", 9, 2976, 4209, 2892, 4125}},
    {1, {u"A4 Roll Paper Landscape", 256, 4209, 2976, 4125, 2892}},
    {2, {u"A3 Roll Paper Portrait", 8, 4209, 5953, 4125, 5869}},
    {3, {u"A3 Roll Paper Landscape", 256, 5953, 4209, 5869, 4125}},
    {4, {u"A2 Roll Paper Portrait", 257, 5953, 8419, 5869, 8335}},
    {5, {u"A2 Roll Paper Landscape", 256, 8419, 5953, 8335, 5869}},
    {6, {u"A1 Roll Paper Portrait", 606, 8419, 11920, 8335, 11836}},
    {not_narrow, {u"A1 Roll Paper Landscape", 256, 11920, 8419, 11836, 8335}},
    {not_narrow, {u"A0 Roll Paper Portrait", 605, 11920, 16852, 11836, 16768}},
    {7, {u"ANSI B Roll Paper Portrait", 262, 3960, 6120, 3876, 6036}},
    {8, {u"ANSI B Roll Paper Landscape", 256, 6120, 3960, 6036, 3876}},
    {9, {u"ANSI C Roll Paper Portrait", 261, 6120, 7920, 6036, 7836}},
    {10, {u"ANSI C Roll Paper Landscape", 256, 7920, 6120, 7836, 6036}},
    {11, {u"ANSI D Roll Paper Portrait", 611, 7920, 12240, 7836, 12156}},
    {not_narrow, {u"ANSI D Roll Paper Landscape", 256, 12240, 7920, 12156, 7836}},
    {not_narrow, {u"ANSI E Roll Paper Portrait", 610, 12240, 15840, 12156, 15756}},
    {not_narrow, {u"ANSI E Roll Paper Landscape", 256, 15840, 12240, 15756, 12156}},
    {12, {u"ARCH A Roll Paper Portrait", 256, 3240, 4320, 3156, 4236}},
    {13, {u"ARCH A Roll Paper Landscape", 256, 4320, 3240, 4236, 3156}},
    {14, {u"ARCH B Roll Paper Portrait", 256, 4320, 6480, 4236, 6396}},
    {15, {u"ARCH B Roll Paper Landscape", 256, 6480, 4320, 6396, 4236}},
    {16, {u"ARCH C Roll Paper Portrait", 256, 6480, 8640, 6396, 8556}},
    {17, {u"ARCH C Roll Paper Landscape", 256, 8640, 6480, 8556, 6396}},
    {18, {u"ARCH D Roll Paper Portrait", 256, 8640, 12960, 8556, 12876}},
    {not_narrow, {u"ARCH D Roll Paper Landscape", 256, 12960, 8640, 12876, 8556}},
    {not_narrow, {u"ARCH E Roll Paper Portrait", 256, 12960, 17280, 12876, 17196}},
    {19, {u"UserDefined", 256, 0, 0, 0, 0}},
};

// Save roll keeps the full height printable and takes 84 off the width only: A4 2976 x 4209 prints
// 2892 x 4209.
const Size_Row save_roll_rows[] = {
    {0, {u"A4 Save Roll Paper", 9, 2976, 4209, 2892, 4209}},
    {1, {u"A3 Save Roll Paper", 8, 4209, 5953, 4125, 5953}},
    {2, {u"A2 Save Roll Paper", 257, 5953, 8419, 5869, 8419}},
    {3, {u"A1 Save Roll Paper", 606, 8419, 11920, 8335, 11920}},
    {not_narrow, {u"A0 Save Roll Paper", 605, 11920, 16852, 11836, 16852}},
    {4, {u"ANSI B Save Roll Paper", 262, 3960, 6120, 3876, 6120}},
    {5, {u"ANSI C Save Roll Paper", 261, 6120, 7920, 6036, 7920}},
    {6, {u"ANSI D Save Roll Paper", 611, 7920, 12240, 7836, 12240}},
    {not_narrow, {u"ANSI E Save Roll Paper", 610, 12240, 15840, 12156, 15840}},
    {7, {u"ARCH A Save Roll Paper", 256, 3240, 4320, 3156, 4320}},
    {8, {u"ARCH B Save Roll Paper", 256, 4320, 6480, 4236, 6480}},
    {9, {u"ARCH C Save Roll Paper", 256, 6480, 8640, 6396, 8640}},
    {10, {u"ARCH D Save Roll Paper", 256, 8640, 12960, 8556, 12960}},
    {not_narrow, {u"ARCH E Save Roll Paper", 256, 12960, 17280, 12876, 17280}},
    {11, {u"UserDefined", 256, 0, 0, 0, 0}},
};

// Borderless rows are printable 84 wider than the paper and keep the height: A2 landscape 8419 x
// 5981 prints 8503 x 5981. Every code here is 256.
const Size_Row borderless_rows[] = {
    {0, {u"A2 Roll Borderless Landscape", 256, 8419, 5981, 8503, 5981}},
    {1, {u"A1 Roll Borderless Portrait", 256, 8419, 11948, 8503, 11948}},
    {2, {u"ANSI B Roll Borderless Landscape", 256, 6120, 3988, 6204, 3988}},
    {3, {u"ANSI C Roll Borderless Portrait", 256, 6120, 7948, 6204, 7948}},
    {not_narrow, {u"ANSI E Roll Borderless Landscape", 256, 15840, 12268, 15924, 12268}},
    {4, {u"ARCH C Roll Borderless Landscape", 256, 8640, 6508, 8724, 6508}},
    {5, {u"ARCH D Roll Borderless Portrait", 256, 8640, 12988, 8724, 12988}},
    {not_narrow, {u"ARCH D Roll Borderless Landscape", 256, 12960, 8668, 13044, 8668}},
    {not_narrow, {u"ARCH E Roll Borderless Portrait", 256, 12960, 17308, 13044, 17308}},
    {6, {u"UserDefined", 256, 0, 0, 0, 0}},
};

// Manual feed takes 84 off the width and 240 off the height: A4, 4209 high, prints 3969.
const Size_Row manual_rows[] = {
    {0, {u"A4 Manual Feed", 9, 2976, 4209, 2892, 3969}},
    {1, {u"A3 Manual Feed", 8, 4209, 5953, 4125, 5713}},
    {2, {u"A2 Manual Feed", 257, 5953, 8419, 5869, 8179}},
    {3, {u"A1 Manual Feed", 606, 8419, 11920, 8335, 11680}},
    {not_narrow, {u"A0 Manual Feed", 605, 11920, 16852, 11836, 16612}},
    {4, {u"ANSI B Manual Feed", 262, 3960, 6120, 3876, 5880}},
    {5, {u"ANSI C Manual Feed", 261, 6120, 7920, 6036, 7680}},
    {6, {u"ANSI D Manual Feed", 611, 7920, 12240, 7836, 12000}},
    {not_narrow, {u"ANSI E Manual Feed", 610, 12240, 15840, 12156, 15600}},
    {7, {u"ARCH A Manual Feed", 256, 3240, 4320, 3156, 4080}},
    {8, {u"ARCH B Manual Feed", 256, 4320, 6480, 4236, 6240}},
    {9, {u"ARCH C Manual Feed", 256, 6480, 8640, 6396, 8400}},
    {10, {u"ARCH D Manual Feed", 256, 8640, 12960, 8556, 12720}},
    {not_narrow, {u"ARCH E Manual Feed", 256, 12960, 17280, 12876, 17040}},
    {11, {u"UserDefined", 256, 0, 0, 0, 0}},
};

// Ties the expected rows of one source to its two real lists.
struct Size_List {
    const char* name;
    std::span<const Size_Row> rows;
    std::span<const Paper_Size_Entry> wide;
    std::span<const Paper_Size_Entry> narrow;
};

const Size_List size_lists[] = {
    {"roll", roll_rows, paper_size_list_wide_roll, paper_size_list_narrow_roll},
    {"save roll", save_roll_rows, paper_size_list_wide_save_roll, paper_size_list_narrow_save_roll},
    {"borderless", borderless_rows, paper_size_list_wide_borderless,
     paper_size_list_narrow_borderless},
    {"manual", manual_rows, paper_size_list_wide_manual, paper_size_list_narrow_manual},
};

// Each 44-inch row is compared in order, and each row with a 24-inch index is compared there too.
// The count of those rows must equal the 24-inch list's size, so that list holds no row the
// expectations miss. ASSERT_LT stops an index past the end before it is read.
TEST(PaperSizeListRows, EveryRowOfBothModelGroups) {
    for (const Size_List& list : size_lists) {
        SCOPED_TRACE(list.name);
        ASSERT_EQ(list.wide.size(), list.rows.size());
        std::size_t narrow_rows = 0;
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            const Size_Row& expected = list.rows[i];
            EXPECT_EQ(text_of(list.wide[i]), text_of(expected.entry)) << "44-inch row " << i;
            if (expected.narrow_row == not_narrow)
                continue;
            ++narrow_rows;
            const auto row = static_cast<std::size_t>(expected.narrow_row);
            ASSERT_LT(row, list.narrow.size());
            EXPECT_EQ(text_of(list.narrow[row]), text_of(expected.entry)) << "24-inch row " << row;
        }
        EXPECT_EQ(list.narrow.size(), narrow_rows);
    }
}

// Rows 2k (360 dpi) and 2k + 1 (other resolutions) of paper kind k.

const Media_Parameter_Row mk_color_rows[] = {
    {1, 7, 9, 9, 360, 360, 360, 720, 0x800, 2, 2},
    {1, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
    {305, 7, 9, 9, 360, 360, 360, 720, 0x800, 2, 0},
    {305, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 0},
    {318, 7, 9, 9, 360, 360, 720, 360, 0x803, 2, 2},
    {318, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
    {306, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {306, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {274, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {274, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {330, 7, 9, 9, 360, 360, 720, 360, 0x803, 2, 2},
    {330, 7, 9, 9, 720, 720, 720, 720, 0x803, 2, 2},
};

// Two rows per paper kind, as in mk_color. Every row here has page colour code 2, while in
// mk_color kind 1 (rows 2 and 3) has 0.
const Media_Parameter_Row pk_color_rows[] = {
    {365, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {365, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {366, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {366, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {281, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {281, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {275, 7, 9, 9, 360, 360, 720, 1440, 0x801, 2, 2},
    {275, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {363, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {363, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
    {364, 7, 9, 9, 360, 360, 720, 720, 0x803, 2, 2},
    {364, 7, 9, 9, 720, 720, 720, 1440, 0x803, 2, 2},
};

// Kinds 3 and 4 (rows 6 to 9) carry page colour code 7, job_value_3 9 and option flags 0x881 or
// 0x883. The other kinds have code 4 and job_value_3 0.
const Media_Parameter_Row mk_mono_rows[] = {
    {1, 7, 9, 0, 360, 360, 360, 720, 0x800, 2, 4},
    {1, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    {305, 7, 9, 0, 360, 360, 360, 720, 0x800, 2, 4},
    {305, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    {318, 7, 9, 0, 360, 360, 720, 360, 0x803, 2, 4},
    {318, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
    {306, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {306, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    {274, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {274, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    {330, 7, 9, 0, 360, 360, 720, 360, 0x803, 2, 4},
    {330, 7, 9, 0, 720, 720, 720, 720, 0x803, 2, 4},
};

// Four paper kinds, so eight rows. Every row has code 7, job_value_3 9, and flags 0x881 at 360 dpi
// or 0x883 otherwise.
const Media_Parameter_Row pk_mono_rows[] = {
    {281, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {281, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    {275, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {275, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    {363, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {363, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
    {364, 7, 9, 9, 360, 360, 720, 1440, 0x881, 2, 7},
    {364, 7, 9, 9, 720, 720, 720, 1440, 0x883, 2, 7},
};

// Pairs the expected rows with a real table.
struct Media_Table {
    const char* name;
    std::span<const Media_Parameter_Row> rows;
    std::span<const Media_Parameter_Row> table;
};

const Media_Table media_tables[] = {
    {"mk_color", mk_color_rows, media_parameter_table_mk_color},
    {"pk_color", pk_color_rows, media_parameter_table_pk_color},
    {"mk_mono", mk_mono_rows, media_parameter_table_mk_mono},
    {"pk_mono", pk_mono_rows, media_parameter_table_pk_mono},
};

// The size check is an assertion, so the row loop never reads past a shorter table.
TEST(MediaParameterTableRows, EveryRowOfTheFourTables) {
    for (const Media_Table& table : media_tables) {
        SCOPED_TRACE(table.name);
        ASSERT_EQ(table.table.size(), table.rows.size());
        for (std::size_t i = 0; i < table.rows.size(); ++i)
            EXPECT_EQ(text_of(table.table[i]), text_of(table.rows[i])) << "row " << i;
    }
}

} // namespace
