/*
 * Provides a gtest fixture for the custom-properties dialog that builds a plotter definition in
 * memory, points the resource handle at the driver module and redirects the runtime folder to a
 * scratch folder. SetUp loads the resources, sets XDG_RUNTIME_DIR for the test's life and calls
 * start_over, which tests also call between table cases. The configure, offer and select helpers
 * fill the definition before the dialog is opened modelessly or run modally under an automation
 * script. long_value and the working-copy helpers then read back what the dialog wrote to the
 * definition and the folder.
 */
#include "custom_settings_fixture.h"

#include "ui_state.h"

#include "win32/testing.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace ui_testing {

HMODULE driver_resources() {
    // The lambda runs once per process, so every test shares the same module handle. A failed load
    // is also cached, and every SetUp then fails its assertion.
    static HMODULE module = [] {
        const std::string path = UI_TEST_DRIVER_RESOURCES;
        // Each char is widened to one char16_t unit.
        return LoadLibraryW(std::u16string(path.begin(), path.end()).c_str());
    }();
    return module;
}

// Only the pointer to name is kept, so the caller's string must outlive this object. SetUp passes
// a literal.
Scoped_Environment::Scoped_Environment(const char* name, const std::string& value) : name_(name) {
    // The old value is copied before setenv, which may replace the string getenv pointed to.
    if (const char* old = std::getenv(name))
        old_ = old;
    setenv(name, value.c_str(), 1);
}

Scoped_Environment::~Scoped_Environment() {
    // A variable that was unset beforehand is removed again rather than left set to an empty
    // string.
    if (old_)
        setenv(name_, old_->c_str(), 1);
    else
        unsetenv(name_);
}

void Custom_Settings_Test::SetUp() {
    ASSERT_NE(driver_resources(), nullptr) << UI_TEST_DRIVER_RESOURCES;
    AfxSetResourceHandle(driver_resources());
    // The temporary folder is <runtime folder>/velko.
    runtime_folder_.emplace("XDG_RUNTIME_DIR", folder_.host(""));
    // start_over does not touch folder_, so a working copy put earlier stays in place across
    // cases.
    start_over();
}

void Custom_Settings_Test::start_over() {
    automation::reset();
    DetailSettings = {};

    definition_.reset(new ZT_Std_Plotter_Definition());
    definition_->set_plotter_capabilities(new ZT_Std_Plotter_Capabilities());
    definition_->set_plotter_configuration(new ZT_Std_Plotter_Configuration());
    // Both collections start empty, so a test has only the items it configures or offers.
    const ZT_Custom_Configurations items;
    definition_->get_plotter_configuration()->set_custom_configuration(&items);
    const ZT_Custom_Capabilities offered;
    definition_->get_plotter_capabilities()->set_custom_capabilities(&offered);
    // The colour value 256 equals the header's `colour`.
    select_mode(256, 360.0f);
}

void Custom_Settings_Test::TearDown() {
    automation::reset();
    win32::testing::reset();
}

void Custom_Settings_Test::configure_long(std::u16string_view key, std::int32_t value) {
    ASSERT_TRUE(definition_->get_plotter_configuration()->get_custom_configuration()->set_item(
        ZT_String(key), ZT_Std_Long_Custom_Data(value)));
}

void Custom_Settings_Test::configure_boolean(std::u16string_view key, bool value) {
    ASSERT_TRUE(definition_->get_plotter_configuration()->get_custom_configuration()->set_item(
        ZT_String(key), ZT_Std_Boolean_Custom_Data(value)));
}

void Custom_Settings_Test::offer(std::u16string_view key) {
    ASSERT_TRUE(definition_->get_plotter_capabilities()->get_custom_capabilities()->offer_item(
        ZT_String(key), ZT_Std_Long_Custom_Data(0)));
}

void Custom_Settings_Test::set_offered(std::u16string_view key, std::int32_t value) {
    offer(key);
    configure_long(key, value);
}

void Custom_Settings_Test::select_mode(std::int32_t color_value, float resolution) {
    ZT_ResColorMem_Configuration mode;
    mode.set_selection(ZT_String(u"mode"), 0,
                       ZT_ResColorMem_Setting{color_value, {resolution, resolution}});
    definition_->get_plotter_configuration()->set_res_color_mem_configuration(&mode);
}

std::int32_t Custom_Settings_Test::long_value(std::u16string_view key) const {
    const auto item =
        definition_->get_plotter_configuration()->get_custom_configuration()->find_item(key);
    // -12345 marks a missing item or missing data, so a check against any real value fails.
    return item && item->get_data() ? item->get_data()->get_long_value() : -12345;
}

std::unique_ptr<CDlgCustomSettings> Custom_Settings_Test::open_dialog() {
    auto dialog = std::make_unique<CDlgCustomSettings>(definition_);
    EXPECT_TRUE(dialog->Create(IDD_CUSTOM_SETTINGS));
    dialog->ShowWindow(SW_SHOW);
    return dialog;
}

INT_PTR Custom_Settings_Test::run_modal(automation::Script script) {
    CDlgCustomSettings dialog(definition_);
    // The script is queued before DoModal so that automation can play it inside the modal loop.
    automation::queue_dialog(std::move(script));
    return dialog.DoModal();
}

automation::ControlState Custom_Settings_Test::control(const CDlgCustomSettings& dialog,
                                                       int id) const {
    const std::optional<automation::ControlState> state = automation::control(dialog.m_hWnd, id);
    // A missing control is recorded as a failure, and a default state is returned so the caller
    // can still go on.
    EXPECT_TRUE(state.has_value()) << "control " << id;
    return state.value_or(automation::ControlState{});
}

std::string Custom_Settings_Test::working_copy_host_path() const {
    return folder_.host("velko/velko4xx6xx.px_");
}

std::string Custom_Settings_Test::working_copy() const {
    return folder_.contents("velko/velko4xx6xx.px_");
}

// The temporary folder must be private to be used.
void Custom_Settings_Test::put_working_copy(const std::string& bytes) {
    std::filesystem::create_directories(folder_.host("velko"));
    // The default replace mode leaves owner bits only and clears any group or other bits.
    std::filesystem::permissions(folder_.host("velko"), std::filesystem::perms::owner_all);
    // Binary mode writes the bytes unchanged, which is what exact comparisons with the sample
    // documents need.
    std::ofstream(working_copy_host_path(), std::ios::binary) << bytes;
}

} // namespace ui_testing
