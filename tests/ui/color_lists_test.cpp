// Filling the colour lists, selecting values and naming entries.
#include "color_list_fixture.h"

#include <string>
#include <vector>

#include "color_lists.h"

#include "win32/automation.h"

namespace {

using color_testing::Color_List_Test;

// Reads the item texts back through the automation layer, finding the list as its parent's child
// with the list's own control id, so the checks see what the window holds rather than what the
// test passed in.
std::vector<std::u16string> entries(const CComboBox& list) {
    return win32::automation::control(GetParent(list), GetDlgCtrlID(list))->items;
}

} // namespace

// Each basic value selects its entry and replaces the name. A value outside the eight, including
// -1 and the palette colour 0xFEFEFE, leaves no selection and leaves the name at "kept". Every
// fill gives eight entries.
TEST_F(Color_List_Test, CompareListHasTheEightColoursAndSelectsOnlyABasicValue) {
    const struct {
        int value;
        int selection;
        std::u16string name;
    } cases[] = {
        {0x000000, 0, u"White"}, {0x0000FF, 1, u"Red"},   {0xFF0000, 5, u"Blue"},
        {0xFFFFFF, 7, u"Black"}, {0x123456, -1, u"kept"}, {0xFEFEFE, -1, u"kept"},
        {-1, -1, u"kept"},
    };
    for (const auto& c : cases) {
        CString name(u"kept");
        // Clears any selection left by the previous case, so each case starts with nothing
        // selected.
        compare_.SetCurSel(-1);
        FillCompareColorList(compare_, c.value, name);
        // On a failure, std::hex prints the case's value in hexadecimal.
        EXPECT_EQ(compare_.GetCount(), 8) << std::hex << c.value;
        EXPECT_EQ(compare_.GetCurSel(), c.selection) << std::hex << c.value;
        EXPECT_EQ(name.str(), c.name) << std::hex << c.value;
    }
    const std::vector<std::u16string> expected = {u"White", u"Red",  u"Yellow",  u"Green",
                                                  u"Cyan",  u"Blue", u"Magenta", u"Black"};
    EXPECT_EQ(entries(compare_), expected);
    // Item data keep red in the low byte, so Red stores 0x0000FF and Blue 0xFF0000. Entry 0,
    // White, stores 0x000000 and entry 7, Black, stores 0xFFFFFF: the exchanged pair the table
    // test checks.
    const DWORD_PTR stored[] = {0x000000, 0x0000FF, 0x00FFFF, 0x00FF00,
                                0xFFFF00, 0xFF0000, 0xFF00FF, 0xFFFFFF};
    for (int entry = 0; entry < 8; ++entry)
        EXPECT_EQ(compare_.GetItemData(entry), stored[entry]) << "entry " << entry;
}

// The swap list adds a ninth entry, "Other Colors", whose item data is the given value even when
// that value is basic. Only a value outside the eight selects it and takes its name: 0x123456
// selects 8, while 0x0000FF selects 1 and is named Red.
TEST_F(Color_List_Test, SwapListHoldsAnyOtherValueInOtherColors) {
    const struct {
        int value;
        int selection;
        std::u16string name;
    } cases[] = {
        {0x0000FF, 1, u"Red"},
        {0x000000, 0, u"White"},
        {0x123456, 8, u"Other Colors"},
        {0xFEFEFE, 8, u"Other Colors"},
    };
    for (const auto& c : cases) {
        CString name(u"kept");
        FillSwapColorList(swap_, c.value, name);
        // ASSERT rather than EXPECT, because reading entry 8 below needs all nine entries.
        ASSERT_EQ(swap_.GetCount(), 9) << std::hex << c.value;
        CString other;
        swap_.GetLBText(8, other);
        EXPECT_EQ(other.str(), u"Other Colors");
        EXPECT_EQ(static_cast<int>(swap_.GetItemData(8)), c.value) << std::hex << c.value;
        EXPECT_EQ(swap_.GetCurSel(), c.selection) << std::hex << c.value;
        EXPECT_EQ(name.str(), c.name) << std::hex << c.value;
    }
}

TEST_F(Color_List_Test, RefillingReplacesTheEntries) {
    CString name;
    // The swap fill first leaves nine entries with entry 8 selected. The compare fill that follows
    // must remove both the extra entry and that selection.
    FillSwapColorList(compare_, 0x123456, name);
    FillCompareColorList(compare_, 0x123456, name);
    EXPECT_EQ(compare_.GetCount(), 8);
    EXPECT_EQ(compare_.GetCurSel(), -1) << "the old selection of entry 8 is gone";
}

TEST_F(Color_List_Test, SelectColorItemMovesOnlyToABasicValue) {
    CString name;
    FillSwapColorList(swap_, 0x123456, name);
    // 0xABCDEF is no basic value, so the selection stays on entry 8 from the fill.
    SelectColorItem(swap_, 0xABCDEF);
    EXPECT_EQ(swap_.GetCurSel(), 8) << "unchanged";
    SelectColorItem(swap_, 0xFFFFFF);
    EXPECT_EQ(swap_.GetCurSel(), 7);
    SelectColorItem(swap_, 0x000000);
    EXPECT_EQ(swap_.GetCurSel(), 0);
    // The mask gives 0xFEFEFE, so the selection stays on entry 0 from the call before.
    SelectColorItem(swap_, 0xFFFFFF & 0xFEFEFE);
    EXPECT_EQ(swap_.GetCurSel(), 0) << "0xFEFEFE is a palette colour, no basic value";
}

TEST_F(Color_List_Test, ColorTextToIndexNeedsTheExactName) {
    const struct {
        std::u16string text;
        int index;
    } cases[] = {
        {u"White", 0},  {u"Red", 1},           {u"Magenta", 6}, {u"Black", 7},
        {u"white", -1}, {u"Other Colors", -1}, {u"", -1},       {u"Red ", -1},
    };
    // Matching is exact and case-sensitive, with no trimming. "Other Colors" gives -1 even though
    // it is the text of entry 8 in the swap list.
    for (const auto& c : cases)
        EXPECT_EQ(ColorTextToIndex(CString(c.text)), c.index)
            << std::string(c.text.begin(), c.text.end());
}
