/*
 * Builds the one table of custom property keys, in the order the header promises: three capability
 * names, then forty items, with the per-resolution blocks last. The small constructors give each
 * entry its kind and absent rule, and every entry has an absent_value of 0. Static assertions
 * check at compile time where the capability names end and where the _360 and _720 blocks begin.
 * The span views and per_resolution_keys cut the table at exactly those places, and lookups scan
 * it linearly.
 */
#include "custom_property_keys.h"

#include <algorithm>

namespace {

using enum Custom_Property_Kind;
using enum Absent_Rule;

// A capability name takes the rule not_an_item, which marks it as a name that no item carries.
constexpr Custom_Property_Key capability(std::u16string_view key) {
    return {key, string_capability, not_an_item, 0};
}
// The absent_value here is always 0, so a use_absent_value long item that is missing falls back to
// 0.
constexpr Custom_Property_Key long_value(std::u16string_view key, Absent_Rule absent) {
    return {key, long_item, absent, 0};
}
// A missing use_absent_value boolean likewise falls back to absent_value 0.
constexpr Custom_Property_Key boolean_value(std::u16string_view key, Absent_Rule absent) {
    return {key, boolean_item, absent, 0};
}
// Settings whose device field stays as it was when the item is missing.
constexpr Custom_Property_Key kept_long(std::u16string_view key) {
    // keep_field makes the device leave its field untouched when the item is missing.
    return long_value(key, keep_field);
}

} // namespace

// The array type fixes the entry count, so an extra initializer fails to compile. A short list
// leaves value-initialized entries whose kind is string_capability, and the none_of assertion
// below rejects those. The _360 block must list its ten settings in the same order as the _720
// block, because per_resolution_keys hands each block out as it stands.
constexpr std::array<Custom_Property_Key, custom_capability_count + custom_item_count>
    custom_property_keys = {
        capability(custom_key::RASTER_IE_File_Type),
        capability(custom_key::RASTER_IE_Compression_Type),
        capability(custom_key::RASTER_IE_Module_Name),
        // A missing background is 0, which the device turns into 0xFF000000.
        long_value(custom_key::RASTER_RGB_Back_Color, use_absent_value),
        boolean_value(custom_key::RASTER_ChangeColor, use_absent_value),
        boolean_value(custom_key::RASTER_Draw2Black, use_absent_value),
        boolean_value(custom_key::RASTER_ConvertColor1, row_off),
        boolean_value(custom_key::RASTER_ConvertColor2, row_off),
        boolean_value(custom_key::RASTER_ConvertColor3, row_off),
        long_value(custom_key::RASTER_RGB_Compare1_IndexColor, row_off),
        long_value(custom_key::RASTER_RGB_Compare2_IndexColor, row_off),
        long_value(custom_key::RASTER_RGB_Compare3_IndexColor, row_off),
        long_value(custom_key::RASTER_RGB_Swap1_IndexColor, row_off),
        long_value(custom_key::RASTER_RGB_Swap2_IndexColor, row_off),
        long_value(custom_key::RASTER_RGB_Swap3_IndexColor, row_off),
        kept_long(custom_key::Device_ID),
        kept_long(custom_key::PaperKindMode_mk_color),
        kept_long(custom_key::PaperKindMode_mk_mono),
        kept_long(custom_key::PaperKindMode_pk_color),
        kept_long(custom_key::PaperKindMode_pk_mono),
        kept_long(custom_key::ColorCorrectMode),
        kept_long(custom_key::CartrigeOpt),
        kept_long(custom_key::Color8Mode),
        kept_long(custom_key::GammaMode_360),
        kept_long(custom_key::BothSideProcess_360),
        kept_long(custom_key::FeedOffset_360),
        kept_long(custom_key::InkDensity_360),
        kept_long(custom_key::PathDelayTime_360),
        kept_long(custom_key::PaperThick_360),
        kept_long(custom_key::VacuumIndex_360),
        kept_long(custom_key::PlatenGapMode_360),
        kept_long(custom_key::MonoGammaMode_360),
        kept_long(custom_key::RollTensionMode_360),
        kept_long(custom_key::GammaMode_720),
        kept_long(custom_key::BothSideProcess_720),
        kept_long(custom_key::FeedOffset_720),
        kept_long(custom_key::InkDensity_720),
        kept_long(custom_key::PathDelayTime_720),
        kept_long(custom_key::PaperThick_720),
        kept_long(custom_key::VacuumIndex_720),
        kept_long(custom_key::PlatenGapMode_720),
        kept_long(custom_key::MonoGammaMode_720),
        kept_long(custom_key::RollTensionMode_720),
};

namespace {

// With 43 entries and blocks of ten, the _360 block starts at 43 - 20 = 23 and the _720 block at
// 33.
constexpr std::size_t first_360_item = custom_property_keys.size() - 2 * per_resolution_item_count;
constexpr std::size_t first_720_item = custom_property_keys.size() - per_resolution_item_count;

// The views below cut the set at these places.
static_assert(std::all_of(custom_property_keys.begin(),
                          custom_property_keys.begin() + custom_capability_count,
                          [](const Custom_Property_Key& k) {
                              // Every entry before the cut must be a capability name.
                              return k.kind == string_capability;
                          }));
// No item may be a capability name, so the item view holds items only.
static_assert(std::none_of(custom_property_keys.begin() + custom_capability_count,
                           custom_property_keys.end(), [](const Custom_Property_Key& k) {
                               return k.kind == string_capability;
                           }));
// Only the first key of each block is checked. The order of the other nine keys is not checked.
static_assert(custom_property_keys[first_360_item].key == custom_key::GammaMode_360);
static_assert(custom_property_keys[first_720_item].key == custom_key::GammaMode_720);

} // namespace

std::span<const Custom_Property_Key, custom_capability_count> custom_capability_keys() noexcept {
    // Entries 0 to 2 are the capability names.
    return std::span{custom_property_keys}.first<custom_capability_count>();
}

std::span<const Custom_Property_Key, custom_item_count> custom_item_keys() noexcept {
    // Entries 3 to 42 are the forty items.
    return std::span{custom_property_keys}.subspan<custom_capability_count>();
}

const Custom_Property_Key* find_custom_property_key(std::u16string_view key) noexcept {
    // A linear search that compares the whole key exactly, so case and length both have to match.
    const auto found = std::ranges::find(custom_property_keys, key, &Custom_Property_Key::key);
    // The pointer points into the static table and stays valid for the whole run of the program.
    return found == custom_property_keys.end() ? nullptr : &*found;
}

std::span<const Custom_Property_Key, per_resolution_item_count>
per_resolution_keys(bool items_360) noexcept {
    const std::span all{custom_property_keys};
    // With items_360 set this gives entries 23 to 32; otherwise it gives entries 33 to 42.
    return items_360 ? all.subspan<first_360_item, per_resolution_item_count>()
                     : all.subspan<first_720_item, per_resolution_item_count>();
}
