// OK commits the dialog: the current paper's block and the working copy,
// then the items it found at the opening and the other resolution's items
// from the document. A working copy that cannot be written is reported and
// keeps the dialog open with nothing committed, as an editor stays open after
// a failed save. Cancel commits nothing and forbids Export.
#include "custom_settings_dialog.h"

#include "custom_properties_error.h"
#include "custom_property_keys.h"
#include "paper_blocks.h"
#include "ui_state.h"
#include "working_copy.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace {

using ItemRef = CDlgCustomSettings::ItemRef;

// Items are only updated, never created; a value that cannot be allocated
// leaves its item as it was.
template <class Data, class Value> void WriteItem(const ItemRef& item, Value value) {
    if (!item)
        return;
    if (const ZT_Smart_Pointer<Data> data{new Data(value)})
        item->set_data(data.get());
}

void WriteLong(const ItemRef& item, std::int32_t value) {
    WriteItem<ZT_Std_Long_Custom_Data>(item, value);
}

void WriteBoolean(const ItemRef& item, int value) {
    WriteItem<ZT_Std_Boolean_Custom_Data>(item, value != 0);
}

} // namespace

void CDlgCustomSettings::OnOK() {
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration =
        m_definition ? m_definition->get_plotter_configuration() : nullptr;
    if (!UpdateData(TRUE))
        return;
    StorePaper(CurrentPaperIndex(), m_nCartridge);
    std::u16string failure;
    if (!WriteDefinitionFile(WorkingCopyPath, Definition_Source::paper_blocks, &failure)) {
        ShowCustomPropertiesFileError(
            m_hWnd,
            u"The Custom Properties settings cannot be saved. Push OK again once the file can "
            u"be written, or Cancel.",
            WorkingCopyPath, failure);
        return;
    }
    DetailSettings.export_allowed = 1;
    WriteColorItems();
    WriteSwitchItems();
    WriteValueItems();
    WriteOtherResolutionItems(configuration);
    EndDialog(IDOK);
}

void CDlgCustomSettings::OnCancel() {
    DetailSettings.export_allowed = 0;
    CDialog::OnCancel();
}

// Each list's selected entry holds its colour; "Other Colors" the one picked.
void CDlgCustomSettings::WriteColorItems() {
    for (int k = 0; k < color_slot_count; ++k) {
        CColorComboBox& list = m_ColorSlot[k].m_combo;
        list.m_nCustomColor = m_nPickedColor[k];
        WriteLong(SlotItem(k), static_cast<std::int32_t>(list.GetItemData(list.GetCurSel())));
    }
}

void CDlgCustomSettings::WriteSwitchItems() {
    WriteBoolean(m_itemChangeColor, m_nChangeColor);
    WriteBoolean(m_itemDraw2Black, m_nDraw2Black);
    WriteBoolean(m_itemConvertColor1, m_nConvertColor[0]);
    WriteBoolean(m_itemConvertColor2, m_nConvertColor[1]);
    WriteBoolean(m_itemConvertColor3, m_nConvertColor[2]);
}

void CDlgCustomSettings::WriteValueItems() {
    const struct {
        const ItemRef& item;
        int value;
    } values[] = {
        {m_itemDeviceID, m_nDeviceId},
        {m_itemPaperKindModeMk, m_nPaperMk},
        {m_itemPaperKindModePk, m_nPaperPk},
        {m_itemGammaMode, m_nGamma},
        {m_itemMonoGammaMode, m_nMonoGamma},
        {m_itemColorCorrectMode, m_nColorMode},
        {m_itemBothSideProcess, m_nBidirectional},
        {m_itemCartrigeOpt, m_nCartridge},
        {m_itemColor8Mode, m_nColor8Mode},
        {m_itemRollTensionMode, DetailSettings.roll_tension},
        {m_itemFeedOffset, DetailSettings.feed_offset},
        {m_itemInkDensity, DetailSettings.ink_density},
        {m_itemPathDelayTime, DetailSettings.delay_time},
        {m_itemPaperThick, DetailSettings.paper_thick},
        {m_itemVacuumIndex, DetailSettings.vacuum},
        {m_itemPlatenGapMode, DetailSettings.platen_gap},
    };
    for (const auto& entry : values)
        WriteLong(entry.item, entry.value);
}

// The other resolution's items take what the document holds for the current
// paper there; they need no custom capability. A paper without a block there
// leaves them as they are.
void CDlgCustomSettings::WriteOtherResolutionItems(
    const ZT_Smart_Pointer<ZT_Plotter_Configuration>& configuration) {
    const bool other_is_360 = !UsesItems360();
    const float other_resolution = other_is_360 ? resolution_360 : resolution_720;
    if (!GetPaperBlockBuffer(other_resolution, m_nCartridge, CurrentPaperIndex(), m_nColorDevice))
        return;
    LoadPaper(CurrentPaperIndex(), m_nCartridge, other_resolution);

    using namespace custom_key;
    const struct {
        std::u16string_view key_360;
        std::u16string_view key_720;
        ItemRef& item;
        const int& value;
    } items[] = {
        {GammaMode_360, GammaMode_720, m_itemGammaMode, m_nGamma},
        {BothSideProcess_360, BothSideProcess_720, m_itemBothSideProcess, m_nBidirectional},
        {MonoGammaMode_360, MonoGammaMode_720, m_itemMonoGammaMode, m_nMonoGamma},
        {RollTensionMode_360, RollTensionMode_720, m_itemRollTensionMode,
         DetailSettings.roll_tension},
        {FeedOffset_360, FeedOffset_720, m_itemFeedOffset, DetailSettings.feed_offset},
        {InkDensity_360, InkDensity_720, m_itemInkDensity, DetailSettings.ink_density},
        {PathDelayTime_360, PathDelayTime_720, m_itemPathDelayTime, DetailSettings.delay_time},
        {PaperThick_360, PaperThick_720, m_itemPaperThick, DetailSettings.paper_thick},
        {VacuumIndex_360, VacuumIndex_720, m_itemVacuumIndex, DetailSettings.vacuum},
        {PlatenGapMode_360, PlatenGapMode_720, m_itemPlatenGapMode, DetailSettings.platen_gap},
    };
    const ZT_Smart_Pointer<ZT_Custom_Configurations> configured =
        configuration ? configuration->get_custom_configuration() : nullptr;
    for (const auto& entry : items)
        entry.item = configured
                         ? configured->find_item(other_is_360 ? entry.key_360 : entry.key_720)
                         : nullptr;
    for (const auto& entry : items)
        WriteLong(entry.item, entry.value);
}
