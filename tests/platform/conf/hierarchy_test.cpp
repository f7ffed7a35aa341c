// A driver names ZT_Object as a second base of its classes; with ZT_Object a
// virtual base of ZT_Counted that is one object, reachable without
// ambiguity, and deleting through either base frees the whole object.
#include "conf_fixture.h"

#include "odrin/class_factory.h"
#include "odrin/plotter_definition.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Recreates driver-style classes that name ZT_Object again as a virtual base beside a standard
// base, and checks that a single ZT_Object subobject results. The first test converts a created
// capabilities object to ZT_Object along both base paths and requires the same address. It then
// deletes through ZT_Object and expects exactly one deletion, at the object's start. The second
// test checks, through a ZT_Plotter_Definition pointer, that a derived definition's factory and
// override are the ones used.
class Driver_Capabilities : public ZT_Std_Plotter_Capabilities, public virtual ZT_Object {
  public:
    ~Driver_Capabilities() override = default;
};

class Driver_Factory : public ZT_Std_Plotter_Class_Factory, public virtual ZT_Object {
  public:
    ZT_Plotter_Capabilities* ZD_Create_Plotter_Capabilities(const WCHAR*, const WCHAR*,
                                                            const WCHAR*) const override {
        return new Driver_Capabilities();
    }
};

class Driver_Definition : public ZT_Std_Plotter_Definition, public virtual ZT_Object {
  public:
    explicit Driver_Definition(ZT_Smart_Pointer<ZT_Error_Handler> handler)
        : ZT_Std_Plotter_Definition(std::move(handler)) {
        m_cf.reset(new Driver_Factory());
    }
    bool Custom_Config_UI_Available() override { return true; }
};

class Hierarchy : public Conf_Test {};

TEST_F(Hierarchy, DriverShapedClassesHaveOneObjectBase) {
    Driver_Factory factory;
    ZT_Plotter_Capabilities* caps =
        factory.ZD_Create_Plotter_Capabilities(nullptr, nullptr, nullptr);
    ASSERT_NE(caps, nullptr);
    // The two conversions reach ZT_Object through Driver_Capabilities' own virtual base and
    // through ZT_Counted; equal pointers mean that one subobject is shared.
    ZT_Object* as_object = static_cast<Driver_Capabilities*>(caps);
    ZT_Object* as_counted_object = static_cast<ZT_Counted*>(caps);
    EXPECT_EQ(as_object, as_counted_object);

    odrin::alloc_testing::start_deletion_log();
    delete as_object;
    // One log entry, at the address of caps, shows that deleting through ZT_Object freed the
    // complete object.
    ASSERT_EQ(odrin::alloc_testing::deletion_log().size(), 1u);
    EXPECT_EQ(odrin::alloc_testing::deletion_log()[0], static_cast<const void*>(caps));
    EXPECT_EQ(blocks_since_start(), 0u);
}

TEST_F(Hierarchy, DerivedDefinitionReplacesTheFactoryAndOverridesSlots) {
    {
        ZT_Smart_Pointer<ZT_Plotter_Definition> definition(
            new Driver_Definition(ZT_Smart_Pointer<ZT_Error_Handler>(new ZT_Error_Handler())));
        ASSERT_TRUE(definition);
        EXPECT_TRUE(definition->Custom_Config_UI_Available());
        // LongplotUI is not overridden, so it keeps the standard answer false.
        EXPECT_FALSE(definition->LongplotUI(nullptr));
        const auto factory = definition->get_class_factory();
        ASSERT_TRUE(factory);
        // The factory handed out is the Driver_Factory installed by Driver_Definition's
        // constructor, and that factory creates Driver_Capabilities.
        EXPECT_NE(dynamic_cast<Driver_Factory*>(factory.get()), nullptr);
        std::unique_ptr<ZT_Plotter_Capabilities> caps(
            factory->ZD_Create_Plotter_Capabilities(u"", u"", u""));
        EXPECT_NE(dynamic_cast<Driver_Capabilities*>(caps.get()), nullptr);
    }
    EXPECT_EQ(blocks_since_start(), 0u);
}

} // namespace
