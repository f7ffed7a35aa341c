/*
 * Fills the substitution rows' colour lists and maps between stored values, list entries and
 * colour names. Both fill functions share fill_basic_entries, which empties the list, adds the
 * eight names with their BasicColorValues as item data, and selects the entry of a basic value.
 * The swap fill then appends "Other Colors", holding the value itself, and selects it when the
 * value is not basic.
 */
#include "color_lists.h"

#include "color_tables.h"
#include "driver/resource.h"

namespace {

// Index that AddString gives "Other Colors" when it follows the eight basic entries in an unsorted
// list.
constexpr int other_colors_entry = 8;

CString color_name(int entry) {
    CString name;
    // Names are consecutive string resources from IDS_COLOR_WHITE, so entry 3 loads
    // IDS_COLOR_WHITE + 3 and lines up with BasicColorValues[3].
    name.LoadString(IDS_COLOR_WHITE + entry);
    return name;
}

// Entries 0 to 7, then the selection of a basic value; true when `value` is one.
bool fill_basic_entries(CComboBox& list, int value, CString& name) {
    list.ResetContent();
    for (int entry = 0; entry < static_cast<int>(BasicColorValues.size()); ++entry) {
        const int added = list.AddString(color_name(entry));
        list.SetItemData(added, static_cast<DWORD_PTR>(BasicColorValues[entry]));
    }
    const int basic = BasicColorIndex(value);
    if (basic < 0)
        return false;
    name = color_name(basic);
    list.SetCurSel(basic);
    return true;
}

} // namespace

void FillCompareColorList(CComboBox& list, int value, CString& name) {
    fill_basic_entries(list, value, name);
}

void FillSwapColorList(CComboBox& list, int value, CString& name) {
    const bool basic = fill_basic_entries(list, value, name);
    CString other;
    other.LoadString(IDS_COLOR_OTHER);
    const int added = list.AddString(other);
    list.SetItemData(added, static_cast<DWORD_PTR>(value));
    if (basic)
        return;
    name = other;
    list.SetCurSel(other_colors_entry);
}

void SelectColorItem(CComboBox& list, int value) {
    const int basic = BasicColorIndex(value);
    if (basic >= 0)
        list.SetCurSel(basic);
}

int ColorTextToIndex(const CString& text) {
    for (int entry = 0; entry < static_cast<int>(BasicColorValues.size()); ++entry)
        if (text == color_name(entry))
            return entry;
    return -1;
}
