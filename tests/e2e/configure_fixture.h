// Running `plothost configure` on a copy of a plotter configuration, with a
// temporary folder of the test's own for the driver's working copy.
#pragma once

#include "host_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace e2e {

// A configure script of these dialog entries (JSON objects) and further
// members ("message_boxes", "file_dialogs"), if any.
std::string configure_script(const std::vector<std::string>& dialogs,
                             const std::string& more_members = "");
// A dialog entry: the caption and its steps (JSON objects).
std::string dialog_entry(const std::string& caption, const std::vector<std::string>& steps);
inline constexpr const char* custom_properties = "VELKO Custom Properties";
inline constexpr const char* paper_config = "Paper Config";

// The bundled example configuration.
std::string example_configuration();

class Configure_Test : public ::testing::Test {
  protected:
    // The temporary folder the driver is given.
    void SetUp() override;
    void TearDown() override;

    // Runs configure on `configuration` (a file of the scratch folder) with
    // the script's text written beside it, and the further arguments.
    Host_Run configure(const std::string& script, const std::string& configuration = "plotter.json",
                       const std::vector<std::string>& more = {}) const;

    fs::path temp_folder() const { return m_scratch.path("run") / "velko"; }
    // Has the driver make its working copy there, in a run whose dialog is
    // cancelled (a run without a script leaves no working copy behind).
    void make_working_copy() const;

    Scratch m_scratch;
};

} // namespace e2e
