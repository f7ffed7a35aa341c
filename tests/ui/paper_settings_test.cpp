/*
 * Tests the numbering of paper kinds. Each list gets a consecutive range of paper numbers,
 * PaperOfNumber inverts PaperNumber over 1 to paper_number_count, and PaperIndexCount gives each
 * list's length.
 */
#include "paper_settings.h"

#include <gtest/gtest.h>

namespace {

struct NumberingCase {
    const char* name;
    int paper_index;
    int cartridge;
    int colour;
    int paper_number;
};

// Colour Matte Black is 1 to 6, colour Photo Black 7 to 12, and monochrome Matte Black starts at
// 13. Any cartridge other than 0 counts as Photo Black: monochrome index 0 with cartridge -1 is
// 19, just after the six monochrome Matte Black numbers.
TEST(PaperNumbering, EachListStartsAtItsOwnNumber) {
    const NumberingCase cases[] = {
        {"colour Matte Black first", 0, 0, 1, 1},
        {"colour Matte Black last", 5, 0, 1, 6},
        {"colour Photo Black first", 0, 1, 1, 7},
        {"colour Photo Black last", 5, 1, 1, 12},
        {"monochrome Matte Black first", 0, 0, 0, 13},
        {"monochrome Photo Black last", 3, 1, 0, 22},
        {"cartridge 2 is Photo Black", 2, 2, 1, 9},
        {"negative cartridge is Photo Black", 0, -1, 0, 19},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PaperNumber(c.paper_index, c.cartridge, c.colour), c.paper_number) << c.name;
}

TEST(PaperNumbering, EveryNumberNamesItsPaperKind) {
    for (int number = 1; number <= paper_number_count; ++number) {
        const Paper_Kind_Of_Number paper = PaperOfNumber(number);
        EXPECT_TRUE(IsPaperIndexInList(paper.paper_index, paper.cartridge, paper.colour)) << number;
        EXPECT_EQ(PaperNumber(paper.paper_index, paper.cartridge, paper.colour), number);
    }
}

TEST(PaperNumbering, OnlyMonochromePhotoBlackHasFourKinds) {
    // The arguments are cartridge then colour; cartridge 7, like any non-zero cartridge, stands
    // for Photo Black.
    EXPECT_EQ(PaperIndexCount(0, 1), 6);
    EXPECT_EQ(PaperIndexCount(1, 1), 6);
    EXPECT_EQ(PaperIndexCount(0, 0), 6);
    EXPECT_EQ(PaperIndexCount(7, 0), 4);
}

} // namespace
