/*
 * Tests the lookup from paper index, resolution, cartridge and colour mode to a row of
 * paper_default_table. It covers the row's contents, the bounds of DefaultsRow, and the fallback
 * of DefaultsRowOrFirstPaper to the first paper of a list. It also checks that DefaultsRowOfPaper
 * agrees with that lookup for every paper number, and that each row no paper reaches is all zero.
 */
#include "paper_defaults.h"

#include <gtest/gtest.h>

namespace {

// Each case checks the row and its contents. Listed rows differ only in the eighth value, the
// paper thickness: row 29, colour Photo Black 720 dpi index 3, holds 3.
TEST(DefaultsRowIndex, RowsOfPaperKinds) {
    const struct {
        const char* name;
        int paper_index;
        float resolution;
        int cartridge;
        int colour;
        int row;
        int paperthick;
    } cases[] = {
        {"colour Matte Black 360 first", 0, resolution_360, 0, 1, 0, 1},
        {"colour Photo Black 720 index 3", 3, resolution_720, 1, 1, 29, 3},
        {"monochrome Matte Black 360 index 4", 4, resolution_360, 0, 0, 44, 2},
        {"monochrome Photo Black 720 index 3", 3, resolution_720, 1, 0, 69, 2},
        {"cartridge 2 is Photo Black", 0, resolution_360, 2, 0, 46, 3},
        {"300 dpi takes the 360 dpi rows", 5, 300.0f, 0, 1, 5, 1},
    };
    for (const auto& c : cases) {
        const int row = DefaultsRowIndex(c.paper_index, c.resolution, c.cartridge, c.colour);
        ASSERT_EQ(row, c.row) << c.name;
        // Only the eighth value varies from case to case; every other member is the same for all
        // the rows checked here.
        const Paper_Settings expected = {1, 1, 0, 0, 0, 0, 0, c.paperthick, 0, 3};
        EXPECT_EQ(paper_default_table[row], expected) << c.name;
    }
}

// An index past its list, a negative one or INT32_MAX gives -1. Index 4 of monochrome Photo Black
// is past that list's four kinds. DefaultsRow returns null outside 0 to paper_default_row_count -
// 1.
TEST(DefaultsRowIndex, PaperIndexOutsideItsListHasNoRow) {
    EXPECT_EQ(DefaultsRowIndex(6, resolution_360, 0, 1), -1);
    EXPECT_EQ(DefaultsRowIndex(4, resolution_720, 1, 0), -1);
    EXPECT_EQ(DefaultsRowIndex(-1, resolution_720, 1, 1), -1);
    EXPECT_EQ(DefaultsRowIndex(INT32_MAX, resolution_720, 1, 1), -1);
    EXPECT_EQ(DefaultsRow(-1), nullptr);
    EXPECT_EQ(DefaultsRow(paper_default_row_count), nullptr);
    EXPECT_EQ(DefaultsRow(69), &paper_default_table[69]);
}

TEST(DefaultsRowOrFirstPaper, PaperIndexOutsideItsListTakesTheFirstPaper) {
    EXPECT_EQ(DefaultsRowOrFirstPaper(3, resolution_720, 1, 1), 29) << "a listed paper";
    // Index 6 of colour Matte Black at 360 dpi falls back to row 0, the first paper of that list.
    EXPECT_EQ(DefaultsRowOrFirstPaper(6, resolution_360, 0, 1), 0);
    EXPECT_EQ(DefaultsRowOrFirstPaper(4, resolution_720, 1, 0), 66);
    // 300 dpi takes the 360 dpi rows here too, so monochrome Matte Black falls back to row 40.
    EXPECT_EQ(DefaultsRowOrFirstPaper(-1, 300.0f, 0, 0), 40);
    EXPECT_EQ(DefaultsRowOrFirstPaper(INT32_MAX, resolution_720, 0, 1), 20);
}

TEST(DefaultsRowOfPaper, SameRowAsThePaperKindAndUnusedRowsAreZero) {
    std::array<bool, paper_default_row_count> used{};
    for (int number = 1; number <= paper_number_count; ++number) {
        const Paper_Kind_Of_Number paper = PaperOfNumber(number);
        for (const float resolution : {resolution_360, resolution_720}) {
            // Numbers 1 to 12 are the two colour lists, so they pass colour 1; the rest pass 0.
            const int row = DefaultsRowOfPaper(number - 1, resolution, number <= 12 ? 1 : 0);
            EXPECT_EQ(
                row, DefaultsRowIndex(paper.paper_index, resolution, paper.cartridge, paper.colour))
                << "paper " << number << " at " << resolution;
            used[row] = true;
        }
    }
    for (int row = 0; row < paper_default_row_count; ++row) {
        if (!used[row]) {
            // A row that no paper number reaches must be all zero.
            EXPECT_EQ(paper_default_table[row], Paper_Settings{}) << "row " << row;
        }
    }
}

} // namespace
