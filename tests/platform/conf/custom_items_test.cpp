// Custom configuration items: lookup by key, values of each kind, the data
// setter's copy, and references that outlive the collection.
#include "conf_fixture.h"

#include "odrin/custom_capabilities.h"
#include "odrin/custom_configuration.h"

#include <gtest/gtest.h>

namespace alloc = odrin::alloc_testing;

namespace {

// Exercises the custom item collections without the sample fixtures. set_item adds or replaces an
// item by exact key, find_item returns a counted reference to the item, and set_data on an item
// stores its own copy of the data. Allocation failures injected with alloc::fail_allocation show
// that a failed copy leaves the previous state in place. count_of shows how an item reference is
// shared between its collection and a caller.
class Custom_Items : public Conf_Test {};

TEST_F(Custom_Items, LookupIsByExactKey) {
    ZT_Custom_Configurations custom;
    // The key is matched exactly: a different case, a shorter prefix, a trailing space and the
    // empty key all miss.
    ASSERT_TRUE(custom.set_item(u"GammaMode_360", ZT_Std_Long_Custom_Data(1)));
    struct Case {
        std::u16string_view key;
        bool found;
    };
    for (const Case& c :
         {Case{u"GammaMode_360", true}, Case{u"gammamode_360", false}, Case{u"GammaMode_36", false},
          Case{u"GammaMode_360 ", false}, Case{u"", false}}) {
        SCOPED_TRACE(narrow(c.key));
        EXPECT_EQ(bool(custom.find_item(c.key)), c.found);
    }
}

// Every typed getter answers for every kind. A long reads as true when it is non-zero (-7 is true,
// 0 is false), a true boolean reads as the long 1, and a string reads as 0 and false.
TEST_F(Custom_Items, TypedGettersReadEveryKind) {
    struct Case {
        const char* name;
        const ZT_Custom_Data& data;
        ZT_Custom_Data_Type type;
        std::int32_t as_long;
        bool as_boolean;
    };
    const ZT_Std_Long_Custom_Data long_value(-7), zero(0);
    const ZT_Std_Boolean_Custom_Data yes(true);
    const ZT_Std_String_Custom_Data text(u"x");
    for (const Case& c : {Case{"long -7", long_value, ZT_Custom_Data_Type::Long, -7, true},
                          Case{"long 0", zero, ZT_Custom_Data_Type::Long, 0, false},
                          Case{"boolean true", yes, ZT_Custom_Data_Type::Boolean, 1, true},
                          Case{"string", text, ZT_Custom_Data_Type::String, 0, false}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.data.get_type(), c.type);
        EXPECT_EQ(c.data.get_long_value(), c.as_long);
        EXPECT_EQ(c.data.get_boolean_value(), c.as_boolean);
    }
}

// set_data must copy the data. The temporary is changed to 5 and deleted, yet the item still holds
// 1, and the item's data pointer was never the temporary.
TEST_F(Custom_Items, TheDataSetterKeepsACopy) {
    ZT_Custom_Configurations custom;
    custom.set_item(u"ColorCorrectMode", ZT_Std_Long_Custom_Data(0));
    const auto item = custom.find_item(u"ColorCorrectMode");

    // As a dialog writes an item: a temporary from the allocator, set, deleted.
    auto* temporary = new ZT_Std_Long_Custom_Data();
    ASSERT_NE(temporary, nullptr);
    temporary->set_value(1);
    ASSERT_TRUE(item->set_data(temporary));
    temporary->set_value(5);
    EXPECT_NE(item->get_data().get(), temporary);
    delete temporary;
    EXPECT_EQ(item->get_data()->get_long_value(), 1);
    EXPECT_EQ(custom.find_item(u"ColorCorrectMode")->get_data()->get_long_value(), 1);
}

TEST_F(Custom_Items, AFailedCopyKeepsThePreviousValue) {
    ZT_Custom_Configurations custom;
    custom.set_item(u"CartrigeOpt", ZT_Std_Long_Custom_Data(1));
    const auto item = custom.find_item(u"CartrigeOpt");
    const ZT_Std_Long_Custom_Data replacement(0);
    // fail_allocation(1) fails the first allocation from here on, which is the copy made by
    // set_data, so the call fails and the old value 1 stays.
    alloc::fail_allocation(1);
    EXPECT_FALSE(item->set_data(&replacement));
    EXPECT_EQ(item->get_data()->get_long_value(), 1);

    alloc::fail_allocation(1);
    // A new key takes two allocations, first the item and then its value. Failing either one
    // leaves no half-made item, so the size stays at 1.
    EXPECT_FALSE(custom.set_item(u"New", replacement)) << "the new item itself";
    alloc::fail_allocation(2);
    EXPECT_FALSE(custom.set_item(u"New", replacement)) << "the new item's value";
    EXPECT_FALSE(custom.find_item(u"New"));
    EXPECT_EQ(custom.get_items().size(), 1u);
}

TEST_F(Custom_Items, SetItemReplacesInPlaceAndRemoveDrops) {
    ZT_Custom_Configurations custom;
    // Setting the existing key A again replaces its value at index 0 instead of appending it. A
    // second remove_item of A reports false because the key is gone.
    custom.set_item(u"A", ZT_Std_Long_Custom_Data(1));
    custom.set_item(u"B", ZT_Std_Boolean_Custom_Data(true));
    custom.set_item(u"A", ZT_Std_Long_Custom_Data(2));
    ASSERT_EQ(custom.get_items().size(), 2u);
    EXPECT_EQ(custom.get_items()[0]->get_key(), u"A");
    EXPECT_EQ(custom.get_items()[0]->get_data()->get_long_value(), 2);
    EXPECT_TRUE(custom.remove_item(u"A"));
    EXPECT_FALSE(custom.remove_item(u"A"));
    EXPECT_EQ(custom.get_items().size(), 1u);
}

// find_item hands out a counted reference: the count is 2 while both the collection and kept hold
// the item, and 1 once the collection is destroyed. The value stays readable, and nothing remains
// allocated after kept goes out of scope.
TEST_F(Custom_Items, AHeldItemOutlivesItsCollection) {
    {
        ZT_Smart_Pointer<ZT_Custom_Config_Item> kept;
        {
            ZT_Custom_Configurations custom;
            custom.set_item(u"Device_ID", ZT_Std_Long_Custom_Data(3));
            kept = custom.find_item(u"Device_ID");
            EXPECT_EQ(count_of(kept.get()), 2);
        }
        EXPECT_EQ(count_of(kept.get()), 1);
        EXPECT_EQ(kept->get_data()->get_long_value(), 3);
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Custom_Items, OfferedItemsCarryTheirDefaults) {
    ZT_Custom_Capabilities caps;
    // Offering a key again replaces its default instead of adding a second entry, so the later
    // default 3 wins.
    ASSERT_TRUE(caps.offer_item(u"PaperThick_360", ZT_Std_Long_Custom_Data(1)));
    ASSERT_TRUE(caps.offer_item(u"PaperThick_360", ZT_Std_Long_Custom_Data(3)));
    EXPECT_EQ(caps.get_items().size(), 1u);
    EXPECT_EQ(caps.find_item(u"PaperThick_360")->get_default_data()->get_long_value(), 3);
    EXPECT_FALSE(caps.find_item(u"PaperThick_720"));
}

} // namespace
