// The colour values of the lists and the picker's palette.
#include <gtest/gtest.h>

#include <set>

#include "color_tables.h"

// BasicColorValues are what the lists store, and BasicColorTable is what a swatch shows. They
// agree on entries 1 to 6; only White and Black are exchanged in the stored values.
TEST(Color_Tables, BasicValuesStoreWhiteAndBlackExchangedAndSwatchesShowThemReal) {
    EXPECT_EQ(BasicColorValues[0], 0x000000) << "White";
    EXPECT_EQ(BasicColorValues[7], 0xFFFFFF) << "Black";
    EXPECT_EQ(BasicColorTable[0], 0xFFFFFF);
    EXPECT_EQ(BasicColorTable[7], 0x000000);
    for (int entry = 1; entry < 7; ++entry)
        EXPECT_EQ(BasicColorValues[entry], BasicColorTable[entry]) << "entry " << entry;
    EXPECT_EQ(BasicColorTable[1], 0x0000FF) << "red in the low byte";
    EXPECT_EQ(BasicColorTable[5], 0xFF0000) << "blue";
}

TEST(Color_Tables, IndexTableHasTheTellingRowsAndNoValueTwice) {
    const struct {
        int row;
        int value;
    } rows[] = {
        {0, 0xFFFFFF},   {1, 0x0000FF},   {6, 0xFF00FF},   {7, 0x000000},   {8, 0xFEFEFE},
        {9, 0xFDFDFD},   {10, 0x0101FF},  {11, 0x7F7FFF},  {12, 0x0000A5},  {13, 0x5252A5},
        {14, 0x00007F},  {15, 0x3F3F7F},  {16, 0x00004C},  {17, 0x26264C},  {18, 0x000026},
        {19, 0x131326},  {20, 0x003FFF},  {21, 0x7F9FFF},  {22, 0x0029A5},  {23, 0x5267A5},
        {27, 0x262F4C},  {33, 0x527CA5},  {43, 0x5291A5},  {50, 0x01FFFF},  {90, 0x01FF01},
        {130, 0xFFFF01}, {170, 0xFF0101}, {210, 0xFF01FF}, {240, 0x3F00FF}, {249, 0x171326},
        {250, 0x545454}, {251, 0x767676}, {252, 0x989898}, {253, 0xBABABA}, {254, 0xDCDCDC},
        {255, 0xFCFCFC},
    };
    // Spot-checks rows across the table, including the first eight, which match BasicColorTable,
    // and the last rows up to 255.
    for (const auto& row : rows)
        EXPECT_EQ(IndexColorTable[row.row], row.value) << "row " << row.row;
    // Equal sizes of the set and the table mean no value appears twice, so each palette value
    // names exactly one row.
    const std::set<int> distinct(IndexColorTable.begin(), IndexColorTable.end());
    EXPECT_EQ(distinct.size(), IndexColorTable.size());
    // Masking with ~0xFFFFFF keeps only the bits above the 24 colour bits, so every value must fit
    // in three bytes.
    for (int value : IndexColorTable)
        EXPECT_EQ(value & ~0xFFFFFF, 0) << "no bits above blue";
}

// A basic value maps to its list entry, so 0x000000 gives 0 and 0xFFFFFF gives 7, the reverse of
// their palette rows. Any other palette value gives its row. A value found in neither table, such
// as 0x123456, -1 or one with bit 24 set, falls back to 0.
TEST(Color_Tables, ColorToIndexPrefersTheListEntryOfABasicValue) {
    const struct {
        int value;
        int index;
    } cases[] = {
        {0x000000, 0}, // "White", although the palette's 0 is white and its 7 black
        {0xFFFFFF, 7},   {0x0000FF, 1},   {0xFF0000, 5}, {0xFEFEFE, 8}, {0x0101FF, 10},
        {0x171326, 249}, {0xFCFCFC, 255}, {0x123456, 0}, {-1, 0},       {0x01000000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorToIndex(c.value), c.index) << std::hex << c.value;
    // Rows 8 to 255 round-trip, which also shows that none of them repeats one of the eight basic
    // values.
    for (int i = 8; i < 256; ++i)
        EXPECT_EQ(ColorToIndex(IndexColorTable[i]), i) << "row " << i;
}

// Only the eight stored values are found. 0xFEFEFE is palette row 8 but gives -1, as does -1
// itself.
TEST(Color_Tables, BasicColorIndexKnowsOnlyTheEightStoredValues) {
    for (int entry = 0; entry < 8; ++entry)
        EXPECT_EQ(BasicColorIndex(BasicColorValues[entry]), entry);
    EXPECT_EQ(BasicColorIndex(0xFEFEFE), -1);
    EXPECT_EQ(BasicColorIndex(-1), -1);
}
