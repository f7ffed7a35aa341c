// Drop-down lists filled from the name-terminated tables of the media and
// value lists.
#pragma once

#include "media_records.h"

#include "afxwin.h"

// The names of a table up to its terminator, each at its own index; the
// entry `selected` is selected when the list has it.
template <class Entries> void FillNamedList(CComboBox& list, const Entries& entries, int selected) {
    list.ResetContent();
    int count = 0;
    for (const auto& entry : entries) {
        if (media_name_text(entry.name).empty())
            break;
        list.InsertString(count++, entry.name);
    }
    if (selected >= 0 && selected < count)
        list.SetCurSel(selected);
}
