/*
 * Checks the custom property catalogue against a table written out here: each key's order, its
 * kind, what the device does when the item is absent, a fallback of 0 and a null terminator after
 * the key. It then checks the split into 40 items and 3 capability names, that lookup is exact and
 * case-sensitive, that the 360 and 720 sets pair the same settings in the same order, and which
 * resolutions select the 360 set.
 */
#include "custom_property_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

// Cuts each char16_t to a char, which keeps ASCII keys readable in gtest messages and traces.
std::string narrow(std::u16string_view text) {
    return {text.begin(), text.end()};
}

using enum Custom_Property_Kind;
using enum Absent_Rule;

struct Expected_Key {
    std::u16string_view key;
    Custom_Property_Kind kind;
    Absent_Rule absent;
};

// The stored set, in its order, with what the device does without the item.
const Expected_Key expected_keys[] = {
    {u"RASTER_IE_File_Type", string_capability, not_an_item},
    {u"RASTER_IE_Compression_Type", string_capability, not_an_item},
    {u"RASTER_IE_Module_Name", string_capability, not_an_item},
    {u"RASTER_RGB_Back_Color", long_item, use_absent_value},
    {u"RASTER_ChangeColor", boolean_item, use_absent_value},
    {u"RASTER_Draw2Black", boolean_item, use_absent_value},
    {u"RASTER_ConvertColor1", boolean_item, row_off},
    {u"RASTER_ConvertColor2", boolean_item, row_off},
    {u"RASTER_ConvertColor3", boolean_item, row_off},
    {u"RASTER_RGB_Compare1_IndexColor", long_item, row_off},
    {u"RASTER_RGB_Compare2_IndexColor", long_item, row_off},
    {u"RASTER_RGB_Compare3_IndexColor", long_item, row_off},
    {u"RASTER_RGB_Swap1_IndexColor", long_item, row_off},
    {u"RASTER_RGB_Swap2_IndexColor", long_item, row_off},
    {u"RASTER_RGB_Swap3_IndexColor", long_item, row_off},
    {u"Device_ID", long_item, keep_field},
    {u"PaperKindMode_mk_color", long_item, keep_field},
    {u"PaperKindMode_mk_mono", long_item, keep_field},
    {u"PaperKindMode_pk_color", long_item, keep_field},
    {u"PaperKindMode_pk_mono", long_item, keep_field},
    {u"ColorCorrectMode", long_item, keep_field},
    {u"CartrigeOpt", long_item, keep_field},
    {u"Color8Mode", long_item, keep_field},
    {u"GammaMode_360", long_item, keep_field},
    {u"BothSideProcess_360", long_item, keep_field},
    {u"FeedOffset_360", long_item, keep_field},
    {u"InkDensity_360", long_item, keep_field},
    {u"PathDelayTime_360", long_item, keep_field},
    {u"PaperThick_360", long_item, keep_field},
    {u"VacuumIndex_360", long_item, keep_field},
    {u"PlatenGapMode_360", long_item, keep_field},
    {u"MonoGammaMode_360", long_item, keep_field},
    {u"RollTensionMode_360", long_item, keep_field},
    {u"GammaMode_720", long_item, keep_field},
    {u"BothSideProcess_720", long_item, keep_field},
    {u"FeedOffset_720", long_item, keep_field},
    {u"InkDensity_720", long_item, keep_field},
    {u"PathDelayTime_720", long_item, keep_field},
    {u"PaperThick_720", long_item, keep_field},
    {u"VacuumIndex_720", long_item, keep_field},
    {u"PlatenGapMode_720", long_item, keep_field},
    {u"MonoGammaMode_720", long_item, keep_field},
    {u"RollTensionMode_720", long_item, keep_field},
};

TEST(CustomCatalogue, KeysInStoredOrderWithKindAndAbsentRule) {
    // Checked first, so the index loop below cannot run past the end of either table.
    ASSERT_EQ(custom_property_keys.size(), std::size(expected_keys));
    for (std::size_t i = 0; i < custom_property_keys.size(); ++i) {
        const Custom_Property_Key& actual = custom_property_keys[i];
        const Expected_Key& expected = expected_keys[i];
        SCOPED_TRACE(std::to_string(i) + " " + narrow(expected.key));
        EXPECT_EQ(narrow(actual.key), narrow(expected.key));
        EXPECT_EQ(actual.kind, expected.kind);
        EXPECT_EQ(actual.absent, expected.absent);
        // Every fallback is 0: off, row off, or the new device's 0 (background 0 becomes
        // 0xFF000000).
        EXPECT_EQ(actual.absent_value, 0);
        // Reads the element just past the view's end, so each key must view storage that ends with
        // a terminator and not a slice of a longer string.
        EXPECT_EQ(actual.key.data()[actual.key.size()], u'\0') << "keys are handed on as C strings";
    }
}

TEST(CustomCatalogue, FortyItemsThirtyFiveLongFiveBooleanAndThreeCapabilityNames) {
    int longs = 0, booleans = 0;
    // Expected split: ChangeColor, Draw2Black and the three ConvertColor items are the 5 booleans,
    // and all the other 35 items are longs. The first item, RASTER_RGB_Back_Color, is the entry
    // right after the three capability names.
    for (const Custom_Property_Key& item : custom_item_keys()) {
        longs += item.kind == long_item;
        booleans += item.kind == boolean_item;
    }
    EXPECT_EQ(custom_item_keys().size(), 40u);
    EXPECT_EQ(longs, 35);
    EXPECT_EQ(booleans, 5);
    EXPECT_EQ(narrow(custom_item_keys().front().key), "RASTER_RGB_Back_Color");

    ASSERT_EQ(custom_capability_keys().size(), 3u);
    for (const Custom_Property_Key& name : custom_capability_keys())
        EXPECT_EQ(name.kind, string_capability) << narrow(name.key);
}

TEST(CustomCatalogue, LookupIsExactAndCaseSensitive) {
    std::set<std::u16string_view> seen;
    for (const Custom_Property_Key& entry : custom_property_keys) {
        // The set catches repeated keys, and comparing addresses shows that lookup returns the
        // catalogue's own entry, not an equal one elsewhere.
        EXPECT_TRUE(seen.insert(entry.key).second) << "duplicate " << narrow(entry.key);
        EXPECT_EQ(find_custom_property_key(entry.key), &entry) << narrow(entry.key);
    }
    // Near misses: the other spelling, lower case, a missing suffix, an extra digit, a cut-off key
    // and the empty string must all find nothing.
    for (std::u16string_view key :
         {u"CartridgeOpt", u"cartrigeopt", u"GammaMode", u"GammaMode_3600", u"Device_I", u""})
        EXPECT_EQ(find_custom_property_key(key), nullptr) << narrow(key);
    EXPECT_EQ(find_custom_property_key(custom_key::CartrigeOpt)->kind, long_item);
}

TEST(CustomCatalogue, PerResolutionSetsPairTheSameSettings) {
    // true selects the _360 set and false the _720 set.
    const auto set_360 = per_resolution_keys(true);
    const auto set_720 = per_resolution_keys(false);
    EXPECT_EQ(narrow(set_360.front().key), "GammaMode_360");
    EXPECT_EQ(narrow(set_720.back().key), "RollTensionMode_720");
    for (std::size_t i = 0; i < per_resolution_item_count; ++i) {
        const std::string key_360 = narrow(set_360[i].key), key_720 = narrow(set_720[i].key);
        ASSERT_TRUE(key_360.ends_with("_360")) << key_360;
        ASSERT_TRUE(key_720.ends_with("_720")) << key_720;
        // Removing the four-character suffix ("_360" or "_720") must leave the same name at each
        // index, so the two sets line up one to one.
        EXPECT_EQ(key_360.substr(0, key_360.size() - 4), key_720.substr(0, key_720.size() - 4));
    }
}

TEST(CustomCatalogue, ResolutionsOf360AsAnIntegerUseThe360Items) {
    struct Case {
        double dpi;
        bool items_360;
    } cases[] = {{360.0, true},  {360.5, true},  {360.25, true}, {720.0, false},  {300.0, false},
                 {359.5, false}, {361.0, false}, {0.0, false},   {-360.0, false}, {100.0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(uses_360_items(c.dpi), c.items_360) << c.dpi << " dpi";
}

} // namespace
