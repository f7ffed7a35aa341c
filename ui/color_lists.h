// Filling the colour lists and selecting a value in them. The entry texts
// come from the driver module's own string table.
#pragma once

#include "afxwin.h"

// Empties the list and adds "White" to "Black" with their stored values. A
// basic value selects its entry and loads its name into `name`; any other
// value selects nothing and leaves `name` as it is.
void FillCompareColorList(CComboBox& list, int value, CString& name);
// The same, then entry 8 "Other Colors" holding `value`. A value that is no
// basic one selects entry 8 and makes `name` "Other Colors".
void FillSwapColorList(CComboBox& list, int value, CString& name);
// Selects the entry of a basic value; any other value changes nothing.
void SelectColorItem(CComboBox& list, int value);
// 0 to 7 for a text equal, character for character, to one of the colour
// names "White" to "Black", else -1.
int ColorTextToIndex(const CString& text);
