// The definition's services to the framework: the custom-properties entry,
// the help file and the colours the device reproduces exactly.
#include "driver_installation.h"
#include "rasterplcf.h"
#include "rasterpldef.h"

#include "odrin/palette.h"
#include "win32/automation.h"
#include "win32/testing.h"

#include <afxwin.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

namespace {

using namespace plugin_testing;

// Members are constructed in declaration order, so the installation is in place before SetUp
// creates the definition, and it is torn down after the definition is released.
class DefinitionServices : public ::testing::Test {
  protected:
    void SetUp() override {
        // The definition is made afresh for every test through the raster factory; the assertion
        // stops the test when the factory returns null.
        definition_.reset(factory_.ZD_Create_Plotter_Definition(handler_));
        ASSERT_TRUE(definition_);
    }

    // Offers one mode of each colour system and selects the one of `system`.
    void select_color_system(ZT_Color_System system) {
        ZT_ResColorMem_Capabilities modes;
        // The three entries differ only in key and colour system, so the colour system alone
        // decides which entry the selection below picks.
        for (const auto& [key, offered] : {std::pair{u"indexed", ZT_Color_System_Indexed_8},
                                           std::pair{u"rgb", ZT_Color_System_RGB_32},
                                           std::pair{u"bitonal", ZT_Color_System_Bitonal}})
            modes.add_entry(ZT_ResColorMem_Entry{ZT_String(key), offered, 256, {{360, 360}}});
        definition_->get_plotter_capabilities()->set_res_color_mem_capabilities(&modes);

        ZT_ResColorMem_Configuration selection;
        // Each colour system is offered once, so exactly one entry matches `system` and the
        // configuration holds that entry alone.
        for (const ZT_ResColorMem_Entry& entry : modes.get_entries()) {
            if (entry.get_color_system() == system) {
                ASSERT_TRUE(selection.select(entry, 0));
            }
        }
        definition_->get_plotter_configuration()->set_res_color_mem_configuration(&selection);
    }

    const Driver_Installation installation_;
    const ZT_Smart_Pointer<ZT_Error_Handler> handler_{new ZT_Error_Handler()};
    const ZT_RASTER_Plotter_Class_Factory factory_;
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition_;
};

TEST_F(DefinitionServices, CustomPropertiesAreOfferedAndHelpNamesTheDriverHints) {
    // The help file and topic start as "old", so the checks also prove that both outputs are
    // overwritten and not appended to.
    EXPECT_TRUE(definition_->Custom_Config_UI_Available());
    ZT_String help_file(u"old");
    ZT_String topic(u"old");
    EXPECT_TRUE(definition_->get_driver_hints_helpfile(help_file, topic));
    EXPECT_EQ(help_file.view(), u"drv_velko_lf4xx6xx_en.chm");
    EXPECT_EQ(topic.view(), u"html/menu01");
}

// `filled` is the expected result of get_true_device_colors and `entry_0` the palette's entry 0
// after that call.
struct Colour_Case {
    const char* name;
    ZT_Color_System system;
    bool filled;
    std::uint32_t entry_0; // after the call; the palette starts with 0x00123456
};

// Only the bitonal case returns true and changes entry 0, setting it to 0xFF000000; the RGB and
// indexed cases leave the palette exactly as filled, and entry 1 stays 0x00ABCDEF in every case.
TEST_F(DefinitionServices, OnlyABitonalPageReproducesBlackExactly) {
    const Colour_Case cases[] = {
        {"bitonal", ZT_Color_System_Bitonal, true, 0xFF000000u},
        {"32-bit RGB", ZT_Color_System_RGB_32, false, 0x00123456u},
        {"8-bit indexed", ZT_Color_System_Indexed_8, false, 0x00123456u},
    };
    for (const Colour_Case& c : cases) {
        select_color_system(c.system);
        // A new palette for each case keeps the bitonal fill from carrying into the next case.
        const ZT_Smart_Pointer<ZT_Palette> palette(new ZT_Palette());
        ASSERT_TRUE(palette->set_entry(0, 0x00123456u));
        ASSERT_TRUE(palette->set_entry(1, 0x00ABCDEFu));
        EXPECT_EQ(definition_->get_true_device_colors(palette), c.filled) << c.name;
        EXPECT_EQ(palette->get_entry(0), c.entry_0) << c.name;
        EXPECT_EQ(palette->get_entry(1), 0x00ABCDEFu) << c.name;
        // A count of 1 shows the definition holds no reference to the palette once the call
        // returns.
        EXPECT_EQ(SPMP::reference_count(palette.get()), 1) << c.name;
    }
}

TEST_F(DefinitionServices, NoPaletteOrNoModesMeansNoExactColours) {
    // A null palette is answered with false before the colour modes are looked at.
    EXPECT_FALSE(definition_->get_true_device_colors(nullptr));
    const ZT_Smart_Pointer<ZT_Palette> palette(new ZT_Palette());
    definition_->get_plotter_capabilities()->set_res_color_mem_capabilities(nullptr);
    // Without any colour modes the answer is false and the palette stays untouched, as entry 0
    // still holds the new palette's 0 shows.
    EXPECT_FALSE(definition_->get_true_device_colors(palette));
    EXPECT_EQ(palette->get_entry(0), 0u);
}

namespace automation = win32::automation;

// The dialog over a window of the framework, with the driver's resources and
// a temporary folder of the test's own.
class Custom_Configure : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp returns null when it cannot make the folder, so the test stops here before
        // pointing XDG_RUNTIME_DIR at nothing.
        ASSERT_NE(runtime_folder_, nullptr);
        setenv("XDG_RUNTIME_DIR", runtime_folder_, 1);
        // Clearing the automation queue drops any dialog scripts an earlier test left behind.
        automation::reset();
        definition_.reset(factory_.ZD_Create_Plotter_Definition(handler_));
        ASSERT_TRUE(definition_);
        // A visible popup of the system "Static" class plays the framework's window and becomes
        // the dialog's parent.
        framework_window_ = CreateWindowExW(0, u"Static", u"framework", WS_POPUP | WS_VISIBLE, 0, 0,
                                            200, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(framework_window_, nullptr);
    }
    // The window goes before the automation is reset, and the folder is removed only after the
    // variable that named it is unset.
    void TearDown() override {
        DestroyWindow(framework_window_);
        automation::reset();
        win32::testing::reset(); // the next test's temporary folder is its own
        unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime_root_);
    }

    // The dialog's owner, read while it runs, and the answer.
    bool configure(automation::Action ending, HWND* owner = nullptr) {
        // The queued script first runs the inspection, which records the dialog's owner when a
        // place for it was given, and then the ending action; CustomConfigure shows the dialog and
        // the script drives it.
        automation::queue_dialog({automation::inspect([owner](HWND dialog) {
                                      if (owner != nullptr)
                                          *owner = GetWindow(dialog, GW_OWNER);
                                  }),
                                  ending});
        return definition_->CustomConfigure(framework_window_);
    }

    const Driver_Installation installation_{PLUGIN_DRIVER_RESOURCES};
    const ZT_Smart_Pointer<ZT_Error_Handler> handler_{new ZT_Error_Handler()};
    const ZT_RASTER_Plotter_Class_Factory factory_;
    ZT_Smart_Pointer<ZT_Plotter_Definition> definition_;
    // runtime_root_ must be declared before runtime_folder_: mkdtemp rewrites the XXXXXX of this
    // string in place, and runtime_folder_ points into its buffer.
    std::string runtime_root_ = (fs::temp_directory_path() / "cfgXXXXXX").string();
    const char* runtime_folder_ = mkdtemp(runtime_root_.data());
    HWND framework_window_ = nullptr;
};

TEST_F(Custom_Configure, TrueExactlyWhenTheDialogEndsWithOk) {
    struct Case {
        const char* name;
        automation::Action ending;
        bool confirmed;
    };
    const Case cases[] = {
        {"OK", automation::ok(), true},
        {"Cancel", automation::click(IDCANCEL), false},
        {"the close box", automation::close(), false},
    };
    for (const Case& c : cases) {
        HWND owner = nullptr;
        EXPECT_EQ(configure(c.ending, &owner), c.confirmed) << c.name;
        EXPECT_EQ(owner, framework_window_) << c.name;
        // Exactly one dialog per case is expected; the reset below clears the record so the next
        // case counts from zero.
        ASSERT_EQ(automation::dialogs_shown().size(), 1u) << c.name;
        EXPECT_EQ(automation::dialogs_shown().back().caption, u"VELKO Custom Properties");
        automation::reset();
        EXPECT_TRUE(IsWindow(framework_window_)) << c.name << ": the framework's window stays";
        // No permanent CWnd may stay attached to the framework's window once the dialog is gone.
        EXPECT_EQ(CWnd::FromHandlePermanent(framework_window_), nullptr) << c.name;
        // A count of 1 shows that any reference CustomConfigure took on the definition is given
        // back.
        EXPECT_EQ(SPMP::reference_count(definition_.get()), 1) << c.name;
    }
}

// The definition is held by no smart pointer, so its count starts at 0; after CustomConfigure it
// is still 0 and the object still answers, so a temporary reference taken during the dialog does
// not delete it on release.
TEST_F(Custom_Configure, DefinitionHeldByNobodyIsNotDeleted) {
    ZT_Plotter_Definition* unheld = factory_.ZD_Create_Plotter_Definition(handler_);
    automation::queue_dialog({automation::ok()});
    EXPECT_TRUE(unheld->CustomConfigure(framework_window_));
    EXPECT_EQ(SPMP::reference_count(unheld), 0);
    EXPECT_TRUE(unheld->Custom_Config_UI_Available()) << "still alive";
    delete unheld;
}

TEST_F(Custom_Configure, FailureInsideTheDialogGivesTheWindowBack) {
    // The inspection throws while the dialog runs; the definition has to turn this into an error
    // record with code 103 naming CustomConfigure, and still release the window and its own
    // reference.
    automation::queue_dialog(
        {automation::inspect([](HWND) { throw std::runtime_error("fault"); })});
    const Caught_Record caught =
        catch_record([&] { definition_->CustomConfigure(framework_window_); });
    EXPECT_TRUE(caught.thrown) << "only error records leave the definition";
    EXPECT_EQ(caught.code, 103);
    EXPECT_EQ(caught.function_name, u"ZT_RASTER_Plotter_Definition::CustomConfigure");
    EXPECT_TRUE(IsWindow(framework_window_));
    EXPECT_EQ(CWnd::FromHandlePermanent(framework_window_), nullptr);
    EXPECT_EQ(SPMP::reference_count(definition_.get()), 1);
}

} // namespace
