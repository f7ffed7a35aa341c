// The standard class factory: every creator makes an unheld object of its
// class, and answers null, throwing nothing, when memory cannot be had.
#include "conf_fixture.h"

#include "odrin/class_factory.h"
#include "odrin/plotter_definition.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>

namespace alloc = odrin::alloc_testing;

namespace {

class Class_Factory : public Conf_Test {};

// One row per creator: the call that makes the object and the exact class it must be.
struct Creator_Case {
    const char* name;
    // Every creator is handed the shared handler; only Plotter_IO and Plotter_Definition pass it
    // on, and the rest ignore it.
    std::function<ZT_Counted*(const ZT_Plotter_Class_Factory&, ZT_Smart_Pointer<ZT_Error_Handler>)>
        create;
    const std::type_info& made;
};

using F = const ZT_Plotter_Class_Factory&;
using H = ZT_Smart_Pointer<ZT_Error_Handler>;

const Creator_Case creator_cases[] = {
    {"Long_Custom_Data", [](F f, H) { return f.ZD_Create_Long_Custom_Data(3); },
     typeid(ZT_Std_Long_Custom_Data)},
    {"Boolean_Custom_Data", [](F f, H) { return f.ZD_Create_Boolean_Custom_Data(true); },
     typeid(ZT_Std_Boolean_Custom_Data)},
    {"String_Custom_Data", [](F f, H) { return f.ZD_Create_String_Custom_Data(nullptr); },
     typeid(ZT_Std_String_Custom_Data)},
    {"Custom_Caps_Item", [](F f, H) { return f.ZD_Create_Custom_Caps_Item(u"k"); },
     typeid(ZT_Custom_Caps_Item)},
    {"Custom_Config_Item", [](F f, H) { return f.ZD_Create_Custom_Config_Item(u"k"); },
     typeid(ZT_Custom_Config_Item)},
    {"Media_Capabilities", [](F f, H) { return f.ZD_Create_Media_Capabilities(); },
     typeid(ZT_Media_Capabilities)},
    {"Plotter_IO_Capabilities", [](F f, H) { return f.ZD_Create_Plotter_IO_Capabilities(); },
     typeid(ZT_Plotter_IO_Capabilities)},
    {"Pen_Capabilities", [](F f, H) { return f.ZD_Create_Pen_Capabilities(); },
     typeid(ZT_Pen_Capabilities)},
    {"Raster_Capabilities", [](F f, H) { return f.ZD_Create_Raster_Capabilities(); },
     typeid(ZT_Raster_Capabilities)},
    {"Linetype_Capabilities", [](F f, H) { return f.ZD_Create_Linetype_Capabilities(); },
     typeid(ZT_Linetype_Capabilities)},
    {"ResColorMem_Capabilities", [](F f, H) { return f.ZD_Create_ResColorMem_Capabilities(); },
     typeid(ZT_ResColorMem_Capabilities)},
    {"InitTerm_Capabilities", [](F f, H) { return f.ZD_Create_InitTerm_Capabilities(); },
     typeid(ZT_InitTerm_Capabilities)},
    {"Custom_Capabilities", [](F f, H) { return f.ZD_Create_Custom_Capabilities(); },
     typeid(ZT_Custom_Capabilities)},
    {"Media_Configuration", [](F f, H) { return f.ZD_Create_Media_Configuration(); },
     typeid(ZT_Media_Configuration)},
    {"Media_Option_Settings", [](F f, H) { return f.ZD_Create_Media_Option_Settings(); },
     typeid(ZT_Media_Option_Settings)},
    {"Plotter_IO_Configuration", [](F f, H) { return f.ZD_Create_Plotter_IO_Configuration(); },
     typeid(ZT_Plotter_IO_Configuration)},
    {"Pen_Configuration", [](F f, H) { return f.ZD_Create_Pen_Configuration(); },
     typeid(ZT_Pen_Configuration)},
    {"ResColorMem_Configuration", [](F f, H) { return f.ZD_Create_ResColorMem_Configuration(); },
     typeid(ZT_ResColorMem_Configuration)},
    {"InitTerm_Configuration", [](F f, H) { return f.ZD_Create_InitTerm_Configuration(); },
     typeid(ZT_InitTerm_Configuration)},
    {"Custom_Configurations", [](F f, H) { return f.ZD_Create_Custom_Configurations(); },
     typeid(ZT_Custom_Configurations)},
    {"Plotter_IO", [](F f, H h) { return f.ZD_Create_Plotter_IO(h); }, typeid(ZT_Plotter_IO)},
    {"Meta_Capabilities", [](F f, H) { return f.ZD_Create_Meta_Capabilities(); },
     typeid(ZT_Meta_Capabilities)},
    {"Family", [](F f, H) { return f.ZD_Create_Family(); }, typeid(ZT_Family)},
    {"Model", [](F f, H) { return f.ZD_Create_Model(); }, typeid(ZT_Model)},
    {"Plotter_Validator", [](F f, H) { return f.ZD_Create_Plotter_Validator(); },
     typeid(ZT_Plotter_Validator)},
    {"Plotter_Capabilities",
     [](F f, H) { return f.ZD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr); },
     typeid(ZT_Std_Plotter_Capabilities)},
    {"Plotter_Configuration",
     [](F f, H) { return f.ZD_Create_Plotter_Configuration(u"", u"", u""); },
     typeid(ZT_Std_Plotter_Configuration)},
    {"Plotter_Definition", [](F f, H h) { return f.ZD_Create_Plotter_Definition(h); },
     typeid(ZT_Std_Plotter_Definition)},
    {"Shoebox", [](F f, H) { return f.ZD_Create_Shoebox(); }, typeid(ZT_Shoebox)},
    {"Drafton_Shoebox", [](F f, H) { return f.ZD_Create_Drafton_Shoebox(u"c:\\"); },
     typeid(ZT_Drafton_Shoebox)},
};

TEST_F(Class_Factory, EveryCreatorMakesAnUnheldObjectOfItsClass) {
    const ZT_Std_Plotter_Class_Factory factory;
    const H handler(new ZT_Error_Handler());
    for (const Creator_Case& c : creator_cases) {
        SCOPED_TRACE(c.name);
        // Unheld means the creator returns a raw pointer with count 0, so the test deletes it
        // directly, with no smart pointer.
        ZT_Counted* made = c.create(factory, handler);
        ASSERT_NE(made, nullptr);
        // typeid on *made gives the dynamic type, and equality with the row's class rejects a
        // subclass as well as an unrelated class.
        EXPECT_TRUE(typeid(*made) == c.made) << typeid(*made).name();
        EXPECT_EQ(count_of(made), 0);
        delete made;
        // Whether or not the creator took the handler, the test's single reference is all that is
        // left once the object is deleted.
        EXPECT_EQ(count_of(handler.get()), 1) << "the creator's argument is released";
    }
}

TEST_F(Class_Factory, EveryCreatorAnswersNullWhenItsAllocationFails) {
    const ZT_Std_Plotter_Class_Factory factory;
    const H handler(new ZT_Error_Handler());
    // Counted after the handler exists, so only blocks left by the creators would show.
    const std::size_t blocks_before = blocks_since_start();
    for (const Creator_Case& c : creator_cases) {
        SCOPED_TRACE(c.name);
        // Fails the creator's first allocation; each row must answer null, leave no block behind
        // and keep no reference on the handler.
        alloc::fail_allocation(1);
        ZT_Counted* made = nullptr;
        EXPECT_NO_THROW(made = c.create(factory, handler));
        EXPECT_EQ(made, nullptr);
        EXPECT_EQ(blocks_since_start(), blocks_before);
        EXPECT_EQ(count_of(handler.get()), 1);
        // Clears the seam so the next row arms its failure against a fresh count.
        alloc::reset();
    }
}

// Three references: the test's, the definition's and the io's. Each getter returns that same
// handler object, and releasing both owners brings the count back to 1.
TEST_F(Class_Factory, ObjectsWithAHandlerHoldTheirOwnReference) {
    const ZT_Std_Plotter_Class_Factory factory;
    const H handler(new ZT_Error_Handler());
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition(
        factory.ZD_Create_Plotter_Definition(handler));
    ZT_Smart_Pointer<ZT_Plotter_IO> io(factory.ZD_Create_Plotter_IO(handler));
    EXPECT_EQ(count_of(handler.get()), 3);
    EXPECT_EQ(definition->get_error_handler().get(), handler.get());
    EXPECT_EQ(io->get_error_handler().get(), handler.get());
    definition.reset();
    io.reset();
    EXPECT_EQ(count_of(handler.get()), 1);
}

// The caps loader creator answers null from the standard factory; the handler is a temporary
// passed straight in.
TEST_F(Class_Factory, TheStandardFactoryHasNoDescriptionLoader) {
    const ZT_Std_Plotter_Class_Factory factory;
    EXPECT_EQ(factory.ZD_Create_Caps_Loader(H(new ZT_Error_Handler())), nullptr);
}

} // namespace
