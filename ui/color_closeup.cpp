// Closing up a colour list: the selected entry becomes the slot's colour, and
// "Other Colors" lets the user pick any colour of the picker's palette.
#include "custom_settings_dialog.h"

#include "color_lists.h"
#include "color_picker.h"
#include "color_tables.h"

namespace {

constexpr int palette_size = 256;

} // namespace

void CDlgCustomSettings::OnCbnCloseupCompare1() {
    CloseUpColorSlot(0);
}

void CDlgCustomSettings::OnCbnCloseupCompare2() {
    CloseUpColorSlot(1);
}

void CDlgCustomSettings::OnCbnCloseupCompare3() {
    CloseUpColorSlot(2);
}

void CDlgCustomSettings::OnCbnCloseupSwap1() {
    CloseUpColorSlot(3);
}

void CDlgCustomSettings::OnCbnCloseupSwap2() {
    CloseUpColorSlot(4);
}

void CDlgCustomSettings::OnCbnCloseupSwap3() {
    CloseUpColorSlot(5);
}

void CDlgCustomSettings::CloseUpColorSlot(int k) {
    const ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities =
        m_definition ? m_definition->get_plotter_capabilities() : nullptr;
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration =
        m_definition ? m_definition->get_plotter_configuration() : nullptr;
    auto* list = dynamic_cast<CColorComboBox*>(GetDlgItem(color_list_ids[k]));
    if (!capabilities || !configuration || list == nullptr || !SlotItem(k))
        return;

    ColorSlot& slot = m_ColorSlot[k];
    int picked = m_nPickedColor[k];
    const int selection = list->GetCurSel();
    slot.m_nColor = static_cast<int>(list->GetItemData(selection));
    if (selection == slot.m_nOtherIndex)
        PickColor(slot, picked);
    // Compare lists have no "Other Colors" entry: nothing changes there.
    list->SetItemData(slot.m_nOtherIndex, static_cast<DWORD_PTR>(slot.m_nColor));
    SelectColorItem(*list, slot.m_nColor);
    m_nPickedColor[k] = picked;
}

// The picker starts at the slot's colour; the start index itself, and any
// index outside 1 to 255, is no choice. A missing picker is skipped.
void CDlgCustomSettings::PickColor(ColorSlot& slot, int& picked) {
    LoadColorPicker(m_hColorDll);
    const DoColorDialogFunction do_color_dialog = FindColorDialog(m_hColorDll);
    if (do_color_dialog == nullptr)
        return;
    const int start = ColorToIndex(slot.m_nColor);
    const int result = RunColorDialog(do_color_dialog, *this, start);
    if (result == start || result < 1 || result >= palette_size)
        return;
    const int value = IndexColorTable[static_cast<std::size_t>(result)];
    slot.m_nColor = value;
    slot.m_combo.m_nCustomColor = value;
    picked = value;
}
