/*
 * Checks the built-in media tables by their structure and through the lookups that choose among
 * them. Paper-kind and value lists must end in one all-NUL terminator row. Paper size lists come
 * per source in a 44-inch and a 24-inch form; they must end in UserDefined, follow their source's
 * printable rule and keep match names prefix-free. Media parameter tables must hold two rows per
 * paper kind, and the bit tables fix how four bytes expand into 32 pixels. The lookups take a
 * cartridge option, colour mode, device id, source, index or resolution. Where nothing fits, they
 * return an empty span, nullopt, no_media_row or nullptr.
 */
#include "bit_tables.h"
#include "media_parameter_tables.h"
#include "paper_kind_lists.h"
#include "paper_size_lists.h"
#include "value_lists.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <string>
#include <vector>

namespace {

// The table names are ASCII; enough for failure messages.
std::string narrow(std::u16string_view text) {
    // Each char16_t is converted to char on its own; the ASCII names come through unchanged.
    return {text.begin(), text.end()};
}
template <class Entry> std::string name_of(const Entry& entry) {
    return narrow(media_name_text(entry.name));
}
// Names of the rows that named_rows returns. The lists' size checks expect one row more than the
// names, so named_rows leaves out the terminator.
template <class Entry> std::vector<std::string> names_of(std::span<const Entry> rows) {
    std::vector<std::string> names;
    for (const Entry& row : named_rows(rows))
        names.push_back(name_of(row));
    return names;
}

// Checks every unit of the fixed-size name array, not just the first, so a terminator needs a
// fully zeroed name.
template <class Entry> bool name_all_nul(const Entry& entry) {
    return std::all_of(std::begin(entry.name), std::end(entry.name),
                       [](char16_t c) { return c == u'\0'; });
}

// --- paper-kind lists -------------------------------------------------------

struct Paper_Kind_Case {
    const char* list_name;
    std::span<const Paper_Kind_Entry> list;
    std::vector<std::string> names;
    // Expected mono_gamma_flag for each named row, in list order.
    std::vector<int> flags;
};

// Both mk lists hold these six papers in this order.
const std::vector<std::string> matte_papers = {"Bond Sheet",
                                               "Vellum Sheet",
                                               "Coated Bright Sheet",
                                               "Heavy Flat Sheet",
                                               "Conservation Flat Sheet",
                                               "Light Flat Sheet"};

std::vector<Paper_Kind_Case> paper_kind_cases() {
    return {
        {"mk_color", paper_kind_list_mk_color, matte_papers, {0, 0, 0, 0, 0, 0}},
        {"mk_mono", paper_kind_list_mk_mono, matte_papers, {0, 0, 0, 1, 1, 0}},
        {"pk_color",
         paper_kind_list_pk_color,
         {"Heavy Flat Sheet", "Conservation Flat Sheet", "Lustre Image Sheet", "Satin Image Sheet",
          "Lustre Image Sheet Thin", "Satin Image Sheet Thin"},
         {0, 0, 0, 0, 0, 0}},
        {"pk_mono",
         paper_kind_list_pk_mono,
         {"Lustre Image Sheet", "Satin Image Sheet", "Lustre Image Sheet Thin",
          "Satin Image Sheet Thin"},
         {1, 1, 1, 1}},
    };
}

// Names must match in order, and the list must be exactly one row longer. Its last row must have
// an all-NUL name and flag 0.
TEST(PaperKindLists, HoldTheirPapersAndFlagsThenOneEmptyTerminator) {
    for (const Paper_Kind_Case& c : paper_kind_cases()) {
        SCOPED_TRACE(c.list_name);
        EXPECT_EQ(names_of(c.list), c.names);
        ASSERT_EQ(c.list.size(), c.names.size() + 1) << "one terminator row after the papers";
        for (std::size_t row = 0; row < c.names.size(); ++row)
            EXPECT_EQ(c.list[row].mono_gamma_flag, c.flags[row]) << "row " << row;
        EXPECT_TRUE(name_all_nul(c.list.back()));
        EXPECT_EQ(c.list.back().mono_gamma_flag, 0);
    }
}

// Option 0 selects the mk lists, and every other value tried, including 2 and -1, selects the pk
// lists. The test compares data pointers, so the exact array is proven.
TEST(PaperKindLists, ChosenByCartridgeAndColourMode) {
    struct Case {
        std::int32_t cartrige_opt;
        bool color_print;
        const Paper_Kind_Entry* expected;
    } cases[] = {
        {0, true, paper_kind_list_mk_color.data()}, {0, false, paper_kind_list_mk_mono.data()},
        {1, true, paper_kind_list_pk_color.data()}, {1, false, paper_kind_list_pk_mono.data()},
        {2, true, paper_kind_list_pk_color.data()}, {-1, false, paper_kind_list_pk_mono.data()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(paper_kind_list(c.cartrige_opt, c.color_print).data(), c.expected)
            << "cartridge " << c.cartrige_opt << ", colour " << c.color_print;
}

// The flag is read from the cartridge's monochrome list. Any index that names no paper there gives
// 0: the terminator, past the end, negative, INT_MIN or INT_MAX. Index 5 with option 1 is past the
// four-paper pk_mono list, and option 9 falls to the pk list like any non-zero option.
TEST(PaperKindLists, MonoGammaFlagComesFromTheMonochromeListAndIsZeroOutsideIt) {
    struct Case {
        const char* what;
        std::int32_t cartrige_opt;
        std::int32_t index;
        int flag;
    } cases[] = {
        {"Matte Black bond", 0, 0, 0},
        {"Matte Black coated bright", 0, 2, 0},
        {"Matte Black heavy flat", 0, 3, 1},
        {"Matte Black conservation flat", 0, 4, 1},
        {"Matte Black light flat", 0, 5, 0},
        {"Matte Black terminator", 0, 6, 0},
        {"beyond the Matte Black list", 0, 7, 0},
        {"negative", 0, -1, 0},
        {"largest index", 0, INT_MAX, 0},
        {"smallest index", 0, INT_MIN, 0},
        {"Photo Black first", 1, 0, 1},
        {"Photo Black last", 1, 3, 1},
        {"Photo Black terminator", 1, 4, 0},
        {"Photo Black colour-only kind", 1, 5, 0},
        {"other option is Photo Black", 9, 2, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mono_gamma_flag_of(c.cartrige_opt, c.index), c.flag) << c.what;
}

// --- value lists -------------------------------------------------------------

struct Value_List_Case {
    const char* list_name;
    std::span<const Named_Value_Entry> list;
    std::vector<std::string> names;
    std::vector<std::int32_t> values;
};

// For each list, the named rows' names and values must match, and then one terminator follows with
// an empty name and value 0. list_value is asked only for named rows here.
TEST(ValueLists, HoldTheirRowsThenOneEmptyTerminator) {
    const Value_List_Case cases[] = {
        {"gamma", gamma_list, {"1.8", "2.2"}, {180, 220}},
        {"mono gamma",
         mono_gamma_list,
         {"1.6", "1.8", "2.0", "2.2", "2.4"},
         {160, 180, 200, 220, 240}},
        {"colour mode", color_mode_list, {"VELKO Standard (sRGB)", "Charts and Graphs"}, {0, 2}},
        {"roll tension", roll_tension_list, {"Auto", "Normal", "High", "Extra High"}, {0, 1, 2, 3}},
        {"platen gap",
         platen_gap_list,
         {"Auto", "Wider", "Wide", "Standard", "Narrow"},
         {0, 1, 2, 3, 4}},
    };
    for (const Value_List_Case& c : cases) {
        SCOPED_TRACE(c.list_name);
        EXPECT_EQ(names_of(c.list), c.names);
        ASSERT_EQ(c.list.size(), c.names.size() + 1);
        for (std::size_t row = 0; row < c.values.size(); ++row)
            EXPECT_EQ(list_value(c.list, static_cast<std::int32_t>(row)), c.values[row])
                << "row " << row;
        EXPECT_TRUE(name_all_nul(c.list.back()));
        EXPECT_EQ(c.list.back().value, 0);
    }
}

// Index 2 of the two-row gamma list is its terminator and still gives nullopt, as does index 5 of
// platen gap. Index 4, platen gap's last named row, gives 4. An empty span has no value at any
// index.
TEST(ValueLists, IndexOutsideTheRowsHasNoValue) {
    for (std::int32_t index : {2, 3, -1, INT_MAX, INT_MIN})
        EXPECT_EQ(list_value(gamma_list, index), std::nullopt) << "index " << index;
    EXPECT_EQ(list_value(platen_gap_list, 4), 4);
    EXPECT_EQ(list_value(platen_gap_list, 5), std::nullopt);
    EXPECT_EQ(list_value({}, 0), std::nullopt);
}

// --- paper size lists --------------------------------------------------------

struct Size_List_Case {
    const char* list_name;
    std::int32_t paper_source;
    std::span<const Paper_Size_Entry> wide;
    std::span<const Paper_Size_Entry> narrow;
    std::size_t wide_rows;
    std::size_t narrow_rows;
};

// Expected row counts for each source: the 44-inch list and its 24-inch subset.
const Size_List_Case size_lists[] = {
    {"roll", paper_source_roll, paper_size_list_wide_roll, paper_size_list_narrow_roll, 27, 20},
    {"save roll", paper_source_save_roll, paper_size_list_wide_save_roll,
     paper_size_list_narrow_save_roll, 15, 12},
    {"borderless", paper_source_borderless, paper_size_list_wide_borderless,
     paper_size_list_narrow_borderless, 10, 7},
    {"manual", paper_source_manual, paper_size_list_wide_manual, paper_size_list_narrow_manual, 15,
     12},
};

// Compares the name text and each number, so rows from different arrays are equal when their
// fields are.
bool same_size_row(const Paper_Size_Entry& a, const Paper_Size_Entry& b) {
    return media_name_text(a.name) == media_name_text(b.name) &&
           a.paper_size_code == b.paper_size_code && a.width == b.width && a.height == b.height &&
           a.printable_width == b.printable_width && a.printable_height == b.printable_height;
}

// The last row of every list must be UserDefined with code 256 and all sizes zero, and no earlier
// row may be UserDefined.
TEST(PaperSizeLists, HaveTheirRowCountsAndEndWithUserDefinedOnly) {
    for (const Size_List_Case& c : size_lists) {
        SCOPED_TRACE(c.list_name);
        EXPECT_EQ(c.wide.size(), c.wide_rows);
        EXPECT_EQ(c.narrow.size(), c.narrow_rows);
        for (auto list : {c.wide, c.narrow}) {
            const Paper_Size_Entry& last = list.back();
            EXPECT_TRUE(is_user_defined(last));
            EXPECT_EQ(last.paper_size_code, 256);
            EXPECT_EQ(last.width, 0);
            EXPECT_EQ(last.height, 0);
            EXPECT_EQ(last.printable_width, 0);
            EXPECT_EQ(last.printable_height, 0);
            for (const Paper_Size_Entry& row : list.first(list.size() - 1))
                EXPECT_FALSE(is_user_defined(row)) << name_of(row);
        }
    }
}

TEST(PaperSizeLists, EveryRowObeysThePrintableRuleOfItsSource) {
    struct Rule {
        std::int32_t width_change;
        std::int32_t height_change;
    };
    // Change from paper size to printable size for each source; manual A4 2976 x 4209 prints 2892
    // x 3969. first(size - 1) leaves out UserDefined, and every other row must be wider than 0.
    const std::map<std::int32_t, Rule> rules = {
        {paper_source_roll, {-84, -84}},
        {paper_source_save_roll, {-84, 0}},
        {paper_source_borderless, {84, 0}},
        {paper_source_manual, {-84, -240}},
    };
    for (const Size_List_Case& c : size_lists) {
        const Rule rule = rules.at(c.paper_source);
        for (auto list : {c.wide, c.narrow})
            for (const Paper_Size_Entry& row : list.first(list.size() - 1)) {
                EXPECT_GT(row.width, 0) << name_of(row);
                EXPECT_EQ(row.printable_width, row.width + rule.width_change)
                    << c.list_name << ": " << name_of(row);
                EXPECT_EQ(row.printable_height, row.height + rule.height_change)
                    << c.list_name << ": " << name_of(row);
            }
    }
}

// The 24-inch list must be the 44-inch list minus the rows wider than 8640, with UserDefined kept
// and the order unchanged. For roll this drops seven rows, 27 down to 20.
TEST(PaperSizeLists, NarrowListIsTheWideListUpTo24InchesWide) {
    for (const Size_List_Case& c : size_lists) {
        SCOPED_TRACE(c.list_name);
        std::vector<const Paper_Size_Entry*> expected;
        for (const Paper_Size_Entry& row : c.wide)
            if (row.width <= 8640 || is_user_defined(row))
                expected.push_back(&row);
        ASSERT_EQ(c.narrow.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_TRUE(same_size_row(c.narrow[i], *expected[i]))
                << "24-inch row " << i << " " << name_of(c.narrow[i]);
    }
}

// The paper of a row: the name up to its source words ("ANSI B", "A4", "ARCH E").
std::string paper_of(const Paper_Size_Entry& row) {
    // Cuts at the earliest of the three source words; find returns npos for a missing word, which
    // min passes over. ARCH E Save Roll Paper cuts at Save, giving ARCH E, and UserDefined keeps
    // its whole name.
    const std::string name = name_of(row);
    std::size_t end = name.size();
    for (const char* source : {" Roll", " Save", " Manual"})
        end = std::min(end, name.find(source));
    return name.substr(0, end);
}

// A row carries its paper's code only when its source is not borderless, it is not UserDefined, it
// is taller than wide, and its paper is in this map. Every other row has 256. So A4 Roll Paper
// Landscape, 4209 wide and 2976 tall, has 256, and ARCH papers, absent from the map, always do.
TEST(PaperSizeLists, SizeCodeIsThePapersPortraitCodeElse256) {
    const std::map<std::string, std::int32_t> portrait_codes = {
        {"A4", 9},       {"A3", 8},       {"A2", 257},     {"A1", 606},     {"A0", 605},
        {"ANSI B", 262}, {"ANSI C", 261}, {"ANSI D", 611}, {"ANSI E", 610},
    };
    for (const Size_List_Case& c : size_lists)
        for (auto list : {c.wide, c.narrow})
            for (const Paper_Size_Entry& row : list) {
                const auto code = portrait_codes.find(paper_of(row));
                const bool coded = c.paper_source != paper_source_borderless &&
                                   !is_user_defined(row) && row.width < row.height &&
                                   code != portrait_codes.end();
                EXPECT_EQ(row.paper_size_code, coded ? code->second : 256)
                    << c.list_name << ": " << name_of(row);
            }
}

TEST(PaperSizeLists, PaperKeepsItsSizeAcrossSourcesAndBorderlessIs28Taller) {
    // Roll paper rows by name; save roll and manual feed hold the portrait sizes.
    std::map<std::string, const Paper_Size_Entry*> roll;
    // Maps every 44-inch roll row by full name. at() below throws when a save roll, manual or
    // borderless paper has no roll counterpart, which fails the test.
    for (const Paper_Size_Entry& row : paper_size_list_wide_roll)
        roll[name_of(row)] = &row;
    for (auto list : {std::span<const Paper_Size_Entry>{paper_size_list_wide_save_roll},
                      std::span<const Paper_Size_Entry>{paper_size_list_wide_manual}})
        for (const Paper_Size_Entry& row : list.first(list.size() - 1)) {
            const Paper_Size_Entry* same = roll.at(paper_of(row) + " Roll Paper Portrait");
            EXPECT_EQ(row.width, same->width) << name_of(row);
            EXPECT_EQ(row.height, same->height) << name_of(row);
        }
    for (const Paper_Size_Entry& row : named_rows(paper_size_list_wide_borderless)) {
        if (is_user_defined(row))
            continue;
        std::string name = name_of(row);
        // Turns A2 Roll Borderless Landscape into A2 Roll Paper Landscape; 10 is the length of
        // Borderless. That roll row's height 5953 plus 28 gives the borderless 5981.
        name.replace(name.find("Borderless"), 10, "Paper");
        const Paper_Size_Entry* same = roll.at(name);
        EXPECT_EQ(row.width, same->width) << name;
        EXPECT_EQ(row.height, same->height + 28) << name;
    }
}

// Spaces become underscores, as in the match names. Media size selection accepts a name that
// begins with a match name. If one match name began another, a media size beginning with the
// longer name would also begin with the shorter one, and two rows would match it.
TEST(PaperSizeLists, NoMatchNameBeginsWithAnotherOfItsList) {
    for (const Size_List_Case& c : size_lists)
        for (auto list : {c.wide, c.narrow})
            for (const Paper_Size_Entry& a : list)
                for (const Paper_Size_Entry& b : list) {
                    if (&a == &b)
                        continue;
                    std::string match_a = name_of(a), match_b = name_of(b);
                    std::replace(match_a.begin(), match_a.end(), ' ', '_');
                    std::replace(match_b.begin(), match_b.end(), ' ', '_');
                    EXPECT_FALSE(match_a.starts_with(match_b))
                        << match_a << " begins with " << match_b;
                }
}

// Device ids 0 and 1 take the 24-inch list, and 2 and 3 take the 44-inch list. Any other id tried,
// or a source of -1, 4 or INT_MIN, gives an empty span.
TEST(PaperSizeLists, ChosenByModelGroupAndSource) {
    for (const Size_List_Case& c : size_lists) {
        SCOPED_TRACE(c.list_name);
        for (std::int32_t device_id : {0, 1})
            EXPECT_EQ(paper_size_list(device_id, c.paper_source).data(), c.narrow.data())
                << device_id;
        for (std::int32_t device_id : {2, 3})
            EXPECT_EQ(paper_size_list(device_id, c.paper_source).data(), c.wide.data())
                << device_id;
        for (std::int32_t device_id : {-1, 4, 7, INT_MAX})
            EXPECT_TRUE(paper_size_list(device_id, c.paper_source).empty()) << device_id;
    }
    for (std::int32_t source : {-1, 4, INT_MIN})
        EXPECT_TRUE(paper_size_list(2, source).empty()) << "source " << source;
}

TEST(PaperSizeLists, StatedRows) {
    // UserDefined sits at index 19 of the 24-inch roll list, 26 of the 44-inch roll list, 11 of
    // the 24-inch manual list and 9 of the 44-inch borderless list.
    EXPECT_TRUE(is_user_defined(paper_size_list(1, paper_source_roll)[19]));
    EXPECT_TRUE(is_user_defined(paper_size_list(3, paper_source_roll)[26]));
    EXPECT_TRUE(is_user_defined(paper_size_list(0, paper_source_manual)[11]));
    EXPECT_TRUE(is_user_defined(paper_size_list(2, paper_source_borderless)[9]));
    EXPECT_EQ(name_of(paper_size_list_wide_roll[7]), "A1 Roll Paper Landscape");

    const Paper_Size_Entry& a4_manual = paper_size_list_narrow_manual[0];
    EXPECT_EQ(name_of(a4_manual), "A4 Manual Feed");
    EXPECT_EQ(a4_manual.paper_size_code, 9);
    EXPECT_EQ(a4_manual.width, 2976);
    EXPECT_EQ(a4_manual.height, 4209);
    EXPECT_EQ(a4_manual.printable_width, 2892);
    EXPECT_EQ(a4_manual.printable_height, 3969);

    EXPECT_EQ(paper_size_list_wide_roll[5].height, 5953);       // A2 landscape
    EXPECT_EQ(paper_size_list_wide_borderless[0].height, 5981); // A2 landscape borderless
}

// Near names and a default row with an empty name all fail, so the check is on the whole name with
// case, not on a prefix.
TEST(PaperSizeLists, UserDefinedIsTheExactName) {
    const Paper_Size_Entry near_names[] = {{u"UserDefined2", 256, 0, 0, 0, 0},
                                           {u"Userdefined", 256, 0, 0, 0, 0},
                                           {u"User", 256, 0, 0, 0, 0},
                                           {}};
    for (const Paper_Size_Entry& row : near_names)
        EXPECT_FALSE(is_user_defined(row)) << name_of(row);
}

// --- media parameter tables -----------------------------------------------------

struct Media_Table_Case {
    const char* table_name;
    std::int32_t cartrige_opt;
    bool color_print;
    std::span<const Media_Parameter_Row> table;
    std::size_t rows;
};

// pk_mono has 8 rows because its paper-kind list holds four papers.
const Media_Table_Case media_tables[] = {
    {"mk_color", 0, true, media_parameter_table_mk_color, 12},
    {"pk_color", 1, true, media_parameter_table_pk_color, 12},
    {"mk_mono", 0, false, media_parameter_table_mk_mono, 12},
    {"pk_mono", 1, false, media_parameter_table_pk_mono, 8},
};

// Each table must be the one media_parameter_table returns and hold two rows per named paper kind.
// Even rows are the 360 dpi rows. Each odd row uses 720 for its first three resolutions and
// repeats its even row's media code, job_value_3 and page colour code.
TEST(MediaParameterTables, TwoRowsPerPaperKindWithTheCommonColumns) {
    for (const Media_Table_Case& c : media_tables) {
        SCOPED_TRACE(c.table_name);
        EXPECT_EQ(c.table.size(), c.rows);
        EXPECT_EQ(media_parameter_table(c.cartrige_opt, c.color_print).data(), c.table.data());
        EXPECT_EQ(c.table.size(),
                  2 * named_rows(paper_kind_list(c.cartrige_opt, c.color_print)).size());
        for (std::size_t i = 0; i < c.table.size(); ++i) {
            const Media_Parameter_Row& row = c.table[i];
            const bool at_360 = i % 2 == 0;
            SCOPED_TRACE("row " + std::to_string(i));
            EXPECT_EQ(row.job_value_1, 7);
            EXPECT_EQ(row.job_value_2, 9);
            EXPECT_EQ(row.job_value_4, 2);
            EXPECT_EQ(row.resolution_1, at_360 ? 360 : 720);
            EXPECT_EQ(row.resolution_2, at_360 ? 360 : 720);
            if (!at_360) {
                const Media_Parameter_Row& even = c.table[i - 1];
                EXPECT_EQ(row.resolution_3, 720);
                EXPECT_EQ(row.media_code, even.media_code);
                EXPECT_EQ(row.job_value_3, even.job_value_3);
                EXPECT_EQ(row.page_color_code, even.page_color_code);
            }
        }
    }
}

TEST(MediaParameterTables, ColourRowsHavePageColourCode2ExceptVellum) {
    // i / 2 is the paper kind, so rows 2 and 3 of mk_color, Vellum Sheet in the list above, get 0;
    // every other colour row gets 2.
    for (std::size_t i = 0; i < media_parameter_table_mk_color.size(); ++i)
        EXPECT_EQ(media_parameter_table_mk_color[i].page_color_code, i / 2 == 1 ? 0 : 2)
            << "mk row " << i;
    for (std::size_t i = 0; i < media_parameter_table_pk_color.size(); ++i)
        EXPECT_EQ(media_parameter_table_pk_color[i].page_color_code, 2) << "pk row " << i;
}

// i / 2 is the paper kind, and its monochrome flag decides the row. Flagged kinds have page colour
// code 7, job_value_3 9, and option flags 0x881 at even rows or 0x883 at odd rows. Unflagged kinds
// have code 4 and job_value_3 0, and their flags are not checked.
TEST(MediaParameterTables, MonochromeRowsFollowTheMonoGammaFlag) {
    for (std::int32_t cartridge : {0, 1}) {
        const auto table = media_parameter_table(cartridge, false);
        for (std::size_t i = 0; i < table.size(); ++i) {
            const Media_Parameter_Row& row = table[i];
            const bool flagged =
                mono_gamma_flag_of(cartridge, static_cast<std::int32_t>(i / 2)) == 1;
            SCOPED_TRACE("cartridge " + std::to_string(cartridge) + ", row " + std::to_string(i));
            EXPECT_EQ(row.page_color_code, flagged ? 7 : 4);
            EXPECT_EQ(row.job_value_3, flagged ? 9 : 0);
            if (flagged) {
                EXPECT_EQ(row.option_flags, i % 2 == 0 ? 0x881 : 0x883);
            }
        }
    }
}

// Builds a name-to-code map from the colour table's even rows and requires the mono table to use
// the same code for each mono paper. at() throws when a mono paper is missing from the colour
// list.
TEST(MediaParameterTables, PaperKeepsItsMediaCodeWithinACartridge) {
    for (std::int32_t cartridge : {0, 1}) {
        std::map<std::string, std::int32_t> color_codes;
        const auto color_kinds = named_rows(paper_kind_list(cartridge, true));
        for (std::size_t k = 0; k < color_kinds.size(); ++k)
            color_codes[name_of(color_kinds[k])] =
                media_parameter_table(cartridge, true)[2 * k].media_code;
        const auto mono_kinds = named_rows(paper_kind_list(cartridge, false));
        for (std::size_t k = 0; k < mono_kinds.size(); ++k)
            EXPECT_EQ(media_parameter_table(cartridge, false)[2 * k].media_code,
                      color_codes.at(name_of(mono_kinds[k])))
                << "cartridge " << cartridge << ": " << name_of(mono_kinds[k]);
    }
    // The same paper has another code with the other cartridge.
    EXPECT_EQ(media_parameter_table_mk_color[6].media_code, 306);
    // mk_color row 6 is kind 3 and pk_color row 0 is kind 0, both Heavy Flat Sheet. Rows 8 and 2
    // are kinds 4 and 1, both Conservation Flat Sheet.
    EXPECT_EQ(media_parameter_table_pk_color[0].media_code, 365);
    EXPECT_EQ(media_parameter_table_mk_color[8].media_code, 274);
    EXPECT_EQ(media_parameter_table_pk_color[2].media_code, 366);
}

// The row is 2 x kind at 360 dpi and 2 x kind + 1 at any other resolution, so kind 5 at 720 is row
// 11, and 100 or 361 dpi count as other. Negative kinds give no_media_row, and so does a kind
// whose row would pass INT_MAX. (INT_MAX - 1) / 2 = 1073741823 at 720 gives exactly INT_MAX, while
// 1073741824 at 360 would need 2147483648.
TEST(MediaParameterTables, RowOfPaperKindAndResolution) {
    struct Case {
        std::int32_t paper_kind;
        std::int32_t dpi;
        std::int32_t row;
    } cases[] = {
        {0, 360, 0},
        {0, 720, 1},
        {5, 360, 10},
        {5, 720, 11},
        {2, 100, 5},
        {2, 361, 5},
        {-1, 360, no_media_row},
        {INT_MIN, 720, no_media_row},
        {INT_MAX, 360, no_media_row},
        {(INT_MAX - 1) / 2, 720, INT_MAX},
        {(INT_MAX - 1) / 2 + 1, 360, no_media_row},
    };
    for (const Case& c : cases)
        EXPECT_EQ(media_row_index(c.paper_kind, c.dpi), c.row)
            << "kind " << c.paper_kind << " at " << c.dpi;

    // Kind 0 at 720 dpi is row 1 of pk_color.
    const Media_Parameter_Row* pk_kind0_720 =
        media_parameter_row(media_parameter_table(1, true), media_row_index(0, 720));
    ASSERT_NE(pk_kind0_720, nullptr);
    EXPECT_EQ(pk_kind0_720->media_code, 365);
    EXPECT_EQ(pk_kind0_720->resolution_4, 1440);
    EXPECT_EQ(pk_kind0_720->option_flags, 0x803);

    EXPECT_EQ(media_parameter_row(media_parameter_table_pk_mono, 7),
              &media_parameter_table_pk_mono[7]);
    // media_parameter_row returns a pointer into the table only for 0 <= row < size; 8 is one past
    // pk_mono's last row.
    for (std::int32_t row : {8, 12, -1, no_media_row, INT_MAX})
        EXPECT_EQ(media_parameter_row(media_parameter_table_pk_mono, row), nullptr)
            << "row " << row;
}

// --- bit expansion -------------------------------------------------------------

std::vector<std::size_t> set_pixels(std::array<std::uint8_t, 4> bytes) {
    // Lists the pixel numbers set in the 32-pixel group built from four bytes.
    const std::uint32_t word = bit_group_word(bytes);
    std::vector<std::size_t> pixels;
    for (std::size_t k = 0; k < bit_group_pixels; ++k)
        if (bit_group_pixel(word, k))
            pixels.push_back(k);
    return pixels;
}

// Mask i is 0x80000000 >> i, each mask half the one before.
TEST(BitTables, MasksAreSingleBitsFromTheTopDown) {
    EXPECT_EQ(bit_mask_table.front(), 0x80000000u);
    EXPECT_EQ(bit_mask_table.back(), 0x00000001u);
    for (std::size_t i = 1; i < bit_mask_table.size(); ++i)
        EXPECT_EQ(bit_mask_table[i] * 2, bit_mask_table[i - 1]) << "entry " << i;

    // bit_order_table must hold 0 to 31 once each; sorting it and comparing each entry with its
    // position checks this.
    std::array<std::uint32_t, 32> sorted = bit_order_table;
    std::sort(sorted.begin(), sorted.end());
    for (std::uint32_t i = 0; i < sorted.size(); ++i)
        EXPECT_EQ(sorted[i], i) << "the order table is a permutation of 0 to 31";
    EXPECT_EQ(bit_order_table.front(), 24u);
    EXPECT_EQ(bit_order_table.back(), 7u);
}

// Pixels run through the bytes in order, most significant bit first: pixel 9 is byte 1, mask 0x80
// >> 1 = 0x40.
TEST(BitTables, PixelKIsBitSevenMinusKMod8OfByteKDiv8) {
    for (std::size_t k = 0; k < bit_group_pixels; ++k) {
        std::array<std::uint8_t, 4> bytes{};
        bytes[k / 8] = static_cast<std::uint8_t>(0x80 >> (k % 8));
        EXPECT_EQ(set_pixels(bytes), std::vector<std::size_t>{k}) << "pixel " << k;
    }
}

// bit_group_word puts byte 0 in the low eight bits. So pixel 0 is word bit 0x80, which is
// bit_mask_table[24], the first bit_order_table entry. Pixel 31 is 0x01000000, bit_mask_table[7],
// the last order entry. Index 32 is past the group and reads false.
TEST(BitTables, GroupEdges) {
    EXPECT_EQ(bit_group_word(std::array<std::uint8_t, 4>{0x01, 0x02, 0x03, 0x04}), 0x04030201u);
    EXPECT_EQ(set_pixels({0x80, 0x00, 0x00, 0x01}), (std::vector<std::size_t>{0, 31}));
    EXPECT_EQ(set_pixels({0x00, 0x00, 0x00, 0x00}), std::vector<std::size_t>{});
    EXPECT_EQ(set_pixels({0xFF, 0xFF, 0xFF, 0xFF}).size(), 32u);
    EXPECT_FALSE(bit_group_pixel(0xFFFFFFFFu, 32)) << "past the group";
}

} // namespace
