/*
 * Records each combo box of the driver's dialogs when a dialog opens and just before OK, and
 * reports every list whose value differs. Entries are keyed by dialog caption and control id.
 * opened keeps the first sighting of each key, confirming overwrites it so the last OK counts, and
 * moves compares the two maps.
 */
#include "list_choices.h"

#include "dialog_report.h"

#include "win32/automation.h"
#include "win32/utf8.h"

#include <algorithm>

namespace plothost {

List_Choices::Lists List_Choices::choices_of(HWND dialog) {
    Lists choices;
    const std::u16string caption = window_caption(dialog);
    for (const win32::automation::ControlState& control : win32::automation::controls(dialog)) {
        // Only lists that have entries and an in-range selection are recorded, so a list with no
        // selection (-1) is skipped.
        if (control.class_name != u"ComboBox" || control.items.empty() || control.selection < 0 ||
            static_cast<std::size_t>(control.selection) >= control.items.size())
            continue;
        const auto at = static_cast<std::size_t>(control.selection);
        Choice choice;
        choice.selection = control.selection;
        // Entries count as carrying data only when at least one entry's data is non-zero and the
        // chosen entry has a data slot; otherwise the index is the value.
        choice.data_values = at < control.item_data.size() &&
                             std::any_of(control.item_data.begin(), control.item_data.end(),
                                         [](LONG_PTR data) { return data != 0; });
        choice.data = choice.data_values ? control.item_data[at] : 0;
        choice.text = win32::utf16_to_utf8(control.items[at]);
        choices[{caption, control.id}] = choice;
    }
    return choices;
}

void List_Choices::opened(HWND dialog) {
    // map::merge moves only keys not already in m_first, so a dialog opened again keeps its first
    // choices.
    m_first.merge(choices_of(dialog)); // keeps what was seen first
}

void List_Choices::confirming(HWND dialog) {
    for (auto& [id, choice] : choices_of(dialog))
        m_confirmed[id] = choice;
}

std::vector<List_Move> List_Choices::moves() const {
    std::vector<List_Move> moves;
    for (const auto& [id, last] : m_confirmed) {
        const auto first = m_first.find(id);
        // A list confirmed but never seen at an opening has nothing to compare against.
        if (first == m_first.end())
            continue;
        // Data is compared only when both sightings carry it; otherwise the indices are compared.
        const bool by_data = last.data_values && first->second.data_values;
        const std::int64_t from = by_data ? first->second.data : first->second.selection;
        const std::int64_t to = by_data ? last.data : last.selection;
        if (from != to)
            moves.push_back({by_data, from, to, last.text});
    }
    return moves;
}

} // namespace plothost
