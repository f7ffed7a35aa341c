// A plotter definition built in code for the custom-properties dialog, the
// driver's resources as the resource handle, and a temporary folder of the
// test's own.
#pragma once

#include "custom_settings_dialog.h"
#include "scratch_folder.h"

#include "win32/automation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui_testing {

namespace automation = win32::automation;

// The entries of the print settings lists.
using Names = std::vector<std::u16string>;

inline const Names mk_papers = {u"Bond Sheet",
                                u"Vellum Sheet",
                                u"Coated Bright Sheet",
                                u"Heavy Flat Sheet",
                                u"Conservation Flat Sheet",
                                u"Light Flat Sheet"};
inline const Names pk_color_papers = {u"Heavy Flat Sheet",        u"Conservation Flat Sheet",
                                      u"Lustre Image Sheet",      u"Satin Image Sheet",
                                      u"Lustre Image Sheet Thin", u"Satin Image Sheet Thin"};
inline const Names pk_mono_papers = {u"Lustre Image Sheet", u"Satin Image Sheet",
                                     u"Lustre Image Sheet Thin", u"Satin Image Sheet Thin"};
inline const Names gamma_names = {u"1.8", u"2.2"};
inline const Names mono_gamma_names = {u"1.6", u"1.8", u"2.0", u"2.2", u"2.4"};
inline const Names color_mode_names = {u"VELKO Standard (sRGB)", u"Charts and Graphs"};

// Colour values of a colour and of a monochrome resolution-colour-memory
// entry.
inline constexpr std::int32_t colour = 256;
inline constexpr std::int32_t monochrome = 2;

// The driver module's resources; loaded once.
HMODULE driver_resources();

// Sets an environment variable for a scope.
class Scoped_Environment {
  public:
    Scoped_Environment(const char* name, const std::string& value);
    ~Scoped_Environment();
    Scoped_Environment(const Scoped_Environment&) = delete;
    Scoped_Environment& operator=(const Scoped_Environment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

class Custom_Settings_Test : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // A fresh definition without items, on a colour entry at 360 dpi, and a
    // fresh automation: for each case of a table.
    void start_over();

    // A configured item, without offering it.
    void configure_long(std::u16string_view key, std::int32_t value);
    void configure_boolean(std::u16string_view key, bool value);
    // Offered by the capabilities (with a default of 0).
    void offer(std::u16string_view key);
    // Configured and offered.
    void set_offered(std::u16string_view key, std::int32_t value);
    // The selected resolution-colour-memory entry.
    void select_mode(std::int32_t color_value, float resolution);

    std::int32_t long_value(std::u16string_view key) const;

    // The dialog, made modeless over no parent and shown (its opening has
    // run).
    std::unique_ptr<CDlgCustomSettings> open_dialog();
    automation::ControlState control(const CDlgCustomSettings& dialog, int id) const;
    // The dialog run modally, the user playing `script`; its result.
    INT_PTR run_modal(automation::Script script);

    // The working copy in the test's temporary folder.
    std::string working_copy_host_path() const;
    // Its contents, and a working copy put there before an opening.
    std::string working_copy() const;
    void put_working_copy(const std::string& bytes);

    Scratch_Folder folder_;
    std::optional<Scoped_Environment> runtime_folder_;
    ZT_Smart_Pointer<ZT_Std_Plotter_Definition> definition_;
};

} // namespace ui_testing
