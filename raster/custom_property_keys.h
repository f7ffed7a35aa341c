// The custom configuration items through which the dialogs hand the printing
// choices to the raster device, and the three string capability names that
// share their key set. Neither side creates an item: a missing one is no
// error, and the device falls back as each key's absent rule says.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// Every key exactly as stored. The views come from string literals, so their
// data is NUL-terminated.
namespace custom_key {
inline constexpr std::u16string_view RASTER_IE_File_Type = u"RASTER_IE_File_Type";
inline constexpr std::u16string_view RASTER_IE_Compression_Type = u"RASTER_IE_Compression_Type";
inline constexpr std::u16string_view RASTER_IE_Module_Name = u"RASTER_IE_Module_Name";
inline constexpr std::u16string_view RASTER_RGB_Back_Color = u"RASTER_RGB_Back_Color";
inline constexpr std::u16string_view RASTER_ChangeColor = u"RASTER_ChangeColor";
inline constexpr std::u16string_view RASTER_Draw2Black = u"RASTER_Draw2Black";
inline constexpr std::u16string_view RASTER_ConvertColor1 = u"RASTER_ConvertColor1";
inline constexpr std::u16string_view RASTER_ConvertColor2 = u"RASTER_ConvertColor2";
inline constexpr std::u16string_view RASTER_ConvertColor3 = u"RASTER_ConvertColor3";
inline constexpr std::u16string_view RASTER_RGB_Compare1_IndexColor =
    u"RASTER_RGB_Compare1_IndexColor";
inline constexpr std::u16string_view RASTER_RGB_Compare2_IndexColor =
    u"RASTER_RGB_Compare2_IndexColor";
inline constexpr std::u16string_view RASTER_RGB_Compare3_IndexColor =
    u"RASTER_RGB_Compare3_IndexColor";
inline constexpr std::u16string_view RASTER_RGB_Swap1_IndexColor = u"RASTER_RGB_Swap1_IndexColor";
inline constexpr std::u16string_view RASTER_RGB_Swap2_IndexColor = u"RASTER_RGB_Swap2_IndexColor";
inline constexpr std::u16string_view RASTER_RGB_Swap3_IndexColor = u"RASTER_RGB_Swap3_IndexColor";
inline constexpr std::u16string_view Device_ID = u"Device_ID";
inline constexpr std::u16string_view PaperKindMode_mk_color = u"PaperKindMode_mk_color";
inline constexpr std::u16string_view PaperKindMode_mk_mono = u"PaperKindMode_mk_mono";
inline constexpr std::u16string_view PaperKindMode_pk_color = u"PaperKindMode_pk_color";
inline constexpr std::u16string_view PaperKindMode_pk_mono = u"PaperKindMode_pk_mono";
inline constexpr std::u16string_view ColorCorrectMode = u"ColorCorrectMode";
inline constexpr std::u16string_view CartrigeOpt =
    u"CartrigeOpt"; // spelled so in stored configurations
inline constexpr std::u16string_view Color8Mode = u"Color8Mode";
inline constexpr std::u16string_view GammaMode_360 = u"GammaMode_360";
inline constexpr std::u16string_view BothSideProcess_360 = u"BothSideProcess_360";
inline constexpr std::u16string_view FeedOffset_360 = u"FeedOffset_360";
inline constexpr std::u16string_view InkDensity_360 = u"InkDensity_360";
inline constexpr std::u16string_view PathDelayTime_360 = u"PathDelayTime_360";
inline constexpr std::u16string_view PaperThick_360 = u"PaperThick_360";
inline constexpr std::u16string_view VacuumIndex_360 = u"VacuumIndex_360";
inline constexpr std::u16string_view PlatenGapMode_360 = u"PlatenGapMode_360";
inline constexpr std::u16string_view MonoGammaMode_360 = u"MonoGammaMode_360";
inline constexpr std::u16string_view RollTensionMode_360 = u"RollTensionMode_360";
inline constexpr std::u16string_view GammaMode_720 = u"GammaMode_720";
inline constexpr std::u16string_view BothSideProcess_720 = u"BothSideProcess_720";
inline constexpr std::u16string_view FeedOffset_720 = u"FeedOffset_720";
inline constexpr std::u16string_view InkDensity_720 = u"InkDensity_720";
inline constexpr std::u16string_view PathDelayTime_720 = u"PathDelayTime_720";
inline constexpr std::u16string_view PaperThick_720 = u"PaperThick_720";
inline constexpr std::u16string_view VacuumIndex_720 = u"VacuumIndex_720";
inline constexpr std::u16string_view PlatenGapMode_720 = u"PlatenGapMode_720";
inline constexpr std::u16string_view MonoGammaMode_720 = u"MonoGammaMode_720";
inline constexpr std::u16string_view RollTensionMode_720 = u"RollTensionMode_720";
} // namespace custom_key

enum class Custom_Property_Kind : std::uint8_t {
    string_capability, // a custom capability name; no item carries it
    long_item,         // signed 32-bit value
    boolean_item,
};

// What the device does when an item is missing.
enum class Absent_Rule : std::uint8_t {
    use_absent_value, // take absent_value
    keep_field,       // keep the field's value (0 on a new device)
    row_off,          // switch off the colour substitution row of the item
    not_an_item,      // capability names
};

struct Custom_Property_Key {
    std::u16string_view key;
    Custom_Property_Kind kind;
    Absent_Rule absent;
    std::int32_t absent_value;
};

inline constexpr std::size_t custom_capability_count = 3;
inline constexpr std::size_t custom_item_count = 40;
inline constexpr std::size_t per_resolution_item_count = 10;

// The three capability names, then the forty items. The per-resolution
// items close the set: ten _360 keys, then the same ten settings as _720.
extern const std::array<Custom_Property_Key, custom_capability_count + custom_item_count>
    custom_property_keys;

std::span<const Custom_Property_Key, custom_capability_count> custom_capability_keys() noexcept;
std::span<const Custom_Property_Key, custom_item_count> custom_item_keys() noexcept;

// The entry of a key (exact, case-sensitive), or null.
const Custom_Property_Key* find_custom_property_key(std::u16string_view key) noexcept;

// The _360 items serve printing at 360 dpi, the _720 items every other
// resolution. The device prints at the resolution as an integer (truncated),
// so 360.5 counts as 360; the device and the dialogs both ask here.
constexpr bool uses_360_items(double dpi) noexcept {
    return dpi >= 360.0 && dpi < 361.0;
}

// GammaMode to RollTensionMode of one resolution, in the set's order.
std::span<const Custom_Property_Key, per_resolution_item_count>
per_resolution_keys(bool items_360) noexcept;
