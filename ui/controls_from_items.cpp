// The opening's filling of every control and member from the custom
// configuration items, and of the current paper's mechanical values.
#include "custom_settings_dialog.h"

#include "color_lists.h"
#include "custom_property_keys.h"
#include "driver/resource.h"
#include "paper_defaults.h"
#include "ui_state.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using ItemRef = CDlgCustomSettings::ItemRef;

// Colour values 4 and 256 name colour entries.
bool IsColorValue(std::int32_t color_value) {
    // ReadDevice counts any other colour value as a monochrome device.
    return color_value == 4 || color_value == 256;
}

} // namespace

// The items of the definition being edited and the items its capabilities
// offer.
class Custom_Item_Reader {
  public:
    // Either part may be missing: without a configuration every lookup finds nothing, and without
    // capabilities every offered item falls back to its not_read value.
    explicit Custom_Item_Reader(const ZT_Plotter_Definition& definition) {
        if (const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration =
                definition.get_plotter_configuration())
            items_ = configuration->get_custom_configuration();
        if (const ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities =
                definition.get_plotter_capabilities())
            offered_ = capabilities->get_custom_capabilities();
    }

    // An item of the configuration: its reference, and its value when it has
    // one.
    std::optional<std::int32_t> configured(std::u16string_view key, ItemRef& reference) const {
        // An item that is present but has no data counts as absent, yet `reference` still holds
        // that item.
        const ZT_Smart_Pointer<ZT_Custom_Data> data = lookup(key, reference);
        return data ? std::optional<std::int32_t>(data->get_long_value()) : std::nullopt;
    }

    // A Boolean item of the configuration, as 0 or 1.
    std::optional<int> configured_switch(std::u16string_view key, ItemRef& reference) const {
        const ZT_Smart_Pointer<ZT_Custom_Data> data = lookup(key, reference);
        return data ? std::optional<int>(data->get_boolean_value() ? 1 : 0) : std::nullopt;
    }

    // An offered item: its value counts only when the capabilities offer the
    // key too; otherwise `not_read`.
    std::int32_t offered(std::u16string_view key, ItemRef& reference,
                         std::int32_t not_read = 0) const {
        const std::optional<std::int32_t> value = configured(key, reference);
        // Three cases give `not_read`: no configured value, no capabilities, or capabilities
        // without this key; in each one `reference` keeps what lookup found.
        if (!value || !offered_ || !offered_->find_item(key))
            return not_read;
        return *value;
    }

  private:
    ZT_Smart_Pointer<ZT_Custom_Data> lookup(std::u16string_view key, ItemRef& reference) const {
        // The reference is always overwritten, with null when the configuration or the item is
        // absent, so no item from an earlier reading remains.
        reference = items_ ? items_->find_item(key) : nullptr;
        return reference ? reference->get_data() : nullptr;
    }

    ZT_Smart_Pointer<ZT_Custom_Configurations> items_;
    ZT_Smart_Pointer<ZT_Custom_Capabilities> offered_;
};

namespace {

// Keys in slot order, compare slots then swap slots, matching SlotItem and color_list_ids.
constexpr std::u16string_view slot_keys[CDlgCustomSettings::color_slot_count] = {
    custom_key::RASTER_RGB_Compare1_IndexColor, custom_key::RASTER_RGB_Compare2_IndexColor,
    custom_key::RASTER_RGB_Compare3_IndexColor, custom_key::RASTER_RGB_Swap1_IndexColor,
    custom_key::RASTER_RGB_Swap2_IndexColor,    custom_key::RASTER_RGB_Swap3_IndexColor};

// Slots below this index get the compare fill, which has no "Other Colors" entry.
constexpr int compare_slot_count = 3;
// Entry of "Other Colors" in a filled swap list.
constexpr int other_colors_index = 8;

std::u16string_view Pick(bool first, std::u16string_view a, std::u16string_view b) {
    return first ? a : b;
}

} // namespace

// The order of steps matters: ReadDevice must come first, because its resolution and device kind
// choose the keys of the paper, gamma, bidirectional and mechanical items; the switches must be
// read before ApplyConversionEnabling; and the cartridge and paper indices before FillPaperList
// and the defaults row.
void CDlgCustomSettings::FillControlsFromItems() {
    // Without a definition nothing is reset, so the controls and members keep their earlier state.
    if (!m_definition)
        return;
    const Custom_Item_Reader items(*m_definition);
    ReadDevice();
    for (ItemRef* item : {&m_itemChangeColor, &m_itemDraw2Black, &m_itemConvertColor1,
                          &m_itemConvertColor2, &m_itemConvertColor3})
        item->reset();
    for (int k = 0; k < color_slot_count; ++k)
        SlotItem(k).reset();
    FillColorSlots(items);
    ReadSwitches(items);
    ApplyConversionEnabling();
    ReadCartridge(items);
    ReadPaperIndices(items);
    FillPaperList();
    FillColorModeList(items);
    SetDlgItemText(IDC_QUALITY,
                   UsesItems360() ? u"Quality Selection: Fast" : u"Quality Selection: High");
    FillGammaList(items);
    ReadBidirectional(items);
    ReadMechanicalValues(items);
    // A stored paper index outside its list has no row of its own: Reset To
    // Defaults then gives the list's first paper.
    DetailSettings.defaults_row =
        DefaultsRowOrFirstPaper(CurrentPaperIndex(), m_fResolutionX, m_nCartridge, m_nColorDevice);
}

// When the configuration has no current resolution setting, m_nColorDevice and m_fResolutionX keep
// their initial 1 and 0.0f or the values of an earlier reading.
void CDlgCustomSettings::ReadDevice() {
    const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration =
        m_definition->get_plotter_configuration();
    const ZT_Smart_Pointer<ZT_ResColorMem_Configuration> mode =
        configuration ? configuration->get_res_color_mem_configuration() : nullptr;
    if (!mode)
        return;
    const ZT_ResColorMem_Setting& setting = mode->get_current_setting();
    m_nColorDevice = IsColorValue(setting.get_color_value()) ? 1 : 0;
    m_fResolutionX = setting.get_resolution().horizontal;
}

bool CDlgCustomSettings::UsesItems360() const {
    return uses_360_items(m_fResolutionX);
}

// Each slot starts disabled, with "White" as its text, no custom swatch and "Other Colors" index
// 0; only a slot whose item has a value is enabled, takes its colour, fills its list and gets
// index 8. A slot without an item keeps its earlier m_nColor.
void CDlgCustomSettings::FillColorSlots(const Custom_Item_Reader& items) {
    for (int k = 0; k < color_slot_count; ++k) {
        ColorSlot& slot = m_ColorSlot[k];
        slot.m_nOtherIndex = 0;
        slot.m_strName.LoadString(IDS_COLOR_WHITE);
        slot.m_combo.m_nCustomColor = -1;
        slot.m_combo.EnableWindow(FALSE);
        if (const std::optional<std::int32_t> color = items.configured(slot_keys[k], SlotItem(k))) {
            slot.m_combo.EnableWindow(TRUE);
            slot.m_nColor = *color;
            if (k < compare_slot_count)
                FillCompareColorList(slot.m_combo, slot.m_nColor, slot.m_strName);
            else
                FillSwapColorList(slot.m_combo, slot.m_nColor, slot.m_strName);
            slot.m_nOtherIndex = other_colors_index;
        }
        // Every slot's picked colour goes back to -1, whether or not its item exists.
        m_nPickedColor[k] = -1;
    }
}

void CDlgCustomSettings::ReadSwitches(const Custom_Item_Reader& items) {
    struct Switch {
        std::u16string_view key;
        ItemRef& item;
        int& value;
    };
    // Each entry ties a key to the item reference and the value it fills; a missing item or
    // missing data leaves the value as it was.
    const Switch switches[] = {
        {custom_key::RASTER_ChangeColor, m_itemChangeColor, m_nChangeColor},
        {custom_key::RASTER_Draw2Black, m_itemDraw2Black, m_nDraw2Black},
        {custom_key::RASTER_ConvertColor1, m_itemConvertColor1, m_nConvertColor[0]},
        {custom_key::RASTER_ConvertColor2, m_itemConvertColor2, m_nConvertColor[1]},
        {custom_key::RASTER_ConvertColor3, m_itemConvertColor3, m_nConvertColor[2]},
    };
    for (const Switch& entry : switches) {
        if (const std::optional<int> on = items.configured_switch(entry.key, entry.item))
            entry.value = *on;
    }
}

// With the 8-colour mode the radio buttons show the cartridge, which is then
// exactly 0 or 1.
void CDlgCustomSettings::ReadCartridge(const Custom_Item_Reader& items) {
    // Device ID, cartridge and 8-colour mode are offered items, so each is 0 when not read.
    m_nDeviceId = items.offered(custom_key::Device_ID, m_itemDeviceID);
    m_nCartridge = items.offered(custom_key::CartrigeOpt, m_itemCartrigeOpt);
    m_nColor8Mode = items.offered(custom_key::Color8Mode, m_itemColor8Mode);
    // Without the 8-colour mode the cartridge keeps its raw value and the radio buttons are not
    // touched.
    if (m_nColor8Mode == 0)
        return;
    const bool photo_black = IsPhotoBlack(m_nCartridge);
    // The cartridge is reduced to 1 when IsPhotoBlack holds for the raw value and to 0 otherwise,
    // and the two buttons are always set as opposites.
    m_nCartridge = photo_black ? 1 : 0;
    CheckDlgButton(IDC_PHOTO_BLACK, photo_black ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MATTE_BLACK, photo_black ? BST_UNCHECKED : BST_CHECKED);
}

void CDlgCustomSettings::ReadPaperIndices(const Custom_Item_Reader& items) {
    // The device kind chooses the colour or the monochrome key for both indices; an index that is
    // not read is 0.
    const bool color = m_nColorDevice == 1;
    m_nPaperMk = items.offered(
        Pick(color, custom_key::PaperKindMode_mk_color, custom_key::PaperKindMode_mk_mono),
        m_itemPaperKindModeMk);
    m_nPaperPk = items.offered(
        Pick(color, custom_key::PaperKindMode_pk_color, custom_key::PaperKindMode_pk_mono),
        m_itemPaperKindModePk);
}

void CDlgCustomSettings::FillColorModeList(const Custom_Item_Reader& items) {
    m_nColorMode = items.offered(custom_key::ColorCorrectMode, m_itemColorCorrectMode);
    ShowColorModeList();
}

void CDlgCustomSettings::FillGammaList(const Custom_Item_Reader& items) {
    // Both gammas are read for the same resolution, so ShowGammaList can show either one through
    // ShownGamma.
    const bool at_360 = UsesItems360();
    m_nGamma = items.offered(Pick(at_360, custom_key::GammaMode_360, custom_key::GammaMode_720),
                             m_itemGammaMode);
    m_nMonoGamma =
        items.offered(Pick(at_360, custom_key::MonoGammaMode_360, custom_key::MonoGammaMode_720),
                      m_itemMonoGammaMode);
    ShowGammaList();
}

// A value other than 0 or 1 is kept.
void CDlgCustomSettings::ReadBidirectional(const Custom_Item_Reader& items) {
    m_nBidirectional = items.offered(
        Pick(UsesItems360(), custom_key::BothSideProcess_360, custom_key::BothSideProcess_720),
        m_itemBothSideProcess);
    ShowBidirectional();
}

// In the order of reading; the paper thickness is 1 when not read.
void CDlgCustomSettings::ReadMechanicalValues(const Custom_Item_Reader& items) {
    using namespace custom_key;
    struct Mechanical_Value {
        std::u16string_view key_360;
        std::u16string_view key_720;
        ItemRef& item;
        int& field;
        std::int32_t not_read;
    };
    // Each row holds the 360 and 720 keys, the item reference, the DetailSettings field and the
    // value used when the item is not read or not offered; only the paper thickness row uses 1.
    const Mechanical_Value values[] = {
        {RollTensionMode_360, RollTensionMode_720, m_itemRollTensionMode,
         DetailSettings.roll_tension, 0},
        {FeedOffset_360, FeedOffset_720, m_itemFeedOffset, DetailSettings.feed_offset, 0},
        {InkDensity_360, InkDensity_720, m_itemInkDensity, DetailSettings.ink_density, 0},
        {PathDelayTime_360, PathDelayTime_720, m_itemPathDelayTime, DetailSettings.delay_time, 0},
        {PaperThick_360, PaperThick_720, m_itemPaperThick, DetailSettings.paper_thick, 1},
        {VacuumIndex_360, VacuumIndex_720, m_itemVacuumIndex, DetailSettings.vacuum, 0},
        {PlatenGapMode_360, PlatenGapMode_720, m_itemPlatenGapMode, DetailSettings.platen_gap, 0},
    };
    // The resolution is tested once, so all seven values come from the same key set.
    const bool at_360 = UsesItems360();
    for (const Mechanical_Value& value : values)
        value.field =
            items.offered(Pick(at_360, value.key_360, value.key_720), value.item, value.not_read);
}
