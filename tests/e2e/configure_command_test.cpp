// plothost configure on its good paths: looking at the dialog without a
// script, a configuration that does not exist yet, and the bundled example.
#include "configure_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

class Configure : public Configure_Test {};

// A plain substring test, used for both stdout and file text.
bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(Configure, WithoutAScriptShowsTheControlsAndWritesNothing) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    // Runs with an empty script text and --pictures aimed at a pictures folder. The run must still
    // succeed and leave plotter.json as it was.
    const Host_Run run = configure("", "plotter.json", {"--pictures", "pictures"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The working copy's name is fixed, and it lives in the temp folder, not beside plotter.json.
    EXPECT_TRUE(holds(run.out, "working copy: " + (temp_folder() / "velko4xx6xx.px_").string()))
        << run.out;
    EXPECT_TRUE(holds(run.out, "controls of \"VELKO Custom Properties\":")) << run.out;
    // Each entry is a fragment of stdout. Entries starting and ending with "\n" must be whole
    // lines. First-dialog controls are indented two spaces, and members of a group or of the
    // dialog a button opens are indented four.
    for (const char* line : {
             "  1001 Button \"Apply Color Conversion\" unchecked enabled",
             "  1021 Button \"Apply\" unchecked disabled",
             "  1004 ComboBox \"White\" selection 0 \"White\" of 8 entries: \"White\", \"Red\", "
             "\"Yellow\", \"Green\", \"Cyan\", \"Blue\", \"Magenta\", \"Black\" disabled",
             "  1002 ComboBox \"Bond Sheet\" selection 0 \"Bond Sheet\" of 6 entries: \"Bond "
             "Sheet\", "
             "\"Vellum Sheet\", \"Coated Bright Sheet\", \"Heavy Flat Sheet\", "
             "\"Conservation Flat Sheet\", \"Light Flat Sheet\" enabled",
             // Mode Settings is a group of the first dialog: its controls
             // are indented under it.
             "\n  1035 Button \"Mode Settings\" enabled\n"
             "    1031 Static \"Quality Selection: Fast\" enabled\n",
             "\n    1032 Button \"Paper Config...\" enabled\n",
             // The dialog the button opens, listed under its own title.
             "\nclicking 1032 \"Paper Config...\"\ndialog \"Paper Config\"\n"
             "controls of \"Paper Config\":\n",
             "\n    1034 msctls_trackbar32 \"\" position 0 in -50..50 enabled\n",
             "\n    1036 Edit \"0\" enabled\n",
             "\n    1041 ComboBox \"Auto\" selection 0 \"Auto\" of 5 entries: \"Auto\", "
             "\"Wider\", \"Wide\", \"Standard\", \"Narrow\" enabled\n",
             "\n  1031 Button \"Reset To Defaults\" enabled\n",
         })
        EXPECT_TRUE(holds(run.out, line)) << line << "\n" << run.out;
    EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example);
    // Two pictures per dialog, at opening and at closing, numbered in the order the dialogs
    // appear. Each must exceed 300 pixels both ways.
    for (const char* picture :
         {"01-VELKO-Custom-Properties-open.png", "01-VELKO-Custom-Properties-close.png",
          "02-Paper-Config-open.png", "02-Paper-Config-close.png"}) {
        const Png png = read_png(m_scratch.path("pictures") / picture);
        EXPECT_GT(png.width, 300) << picture;
        EXPECT_GT(png.height, 300) << picture;
    }
}

TEST_F(Configure, ConfigurationThatDoesNotExistStartsFromTheDefaults) {
    const Host_Run run = configure(
        configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}), "new.json");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "new.json does not exist yet: starting from the driver's defaults"))
        << run.out;
    // A configuration that does not exist is written after OK, even though no step changed a
    // control.
    EXPECT_TRUE(holds(run.out, "wrote new.json")) << run.out;
    const std::string written = read_file(m_scratch.path("new.json"));
    EXPECT_TRUE(holds(written, "\"format\": \"odrin-plotter-configuration\"")) << written;
    EXPECT_TRUE(holds(written, "\"key\": \"RASTER_ChangeColor\"")) << written;

    // A second run of the same script over the file just written must find no change. It must
    // report that and leave the bytes identical.
    const Host_Run again = configure(
        configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}), "new.json");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_TRUE(holds(again.out, "no value changed")) << again.out;
    EXPECT_EQ(read_file(m_scratch.path("new.json")), written);
}

TEST_F(Configure, BundledExampleRunsOnACopy) {
    m_scratch.write("plotter.json", example_configuration());
    // The example script is read from the source tree and copied into the scratch folder, so the
    // run uses the scratch plotter.json.
    m_scratch.write("script.json", read_file(fs::path(VELKO_SOURCE_DIR) / "examples" /
                                             "velko-lf44.configure.json"));
    const Host_Run run =
        run_host({"configure", "plotter.json", "--script", "script.json"}, m_scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "wrote plotter.json")) << run.out;
    // Values chosen in a list are told with the entry's text; the driver's
    // own changes at OK, which no list move gave, as numbers alone.
    for (const char* line : {
             "\nRASTER_RGB_Compare1_IndexColor: 0x000000 -> 0x0000FF (Red)\n",
             "\nRASTER_RGB_Swap1_IndexColor: 0x000000 -> 0xFF0000 (Blue)\n",
             "\nPaperKindMode_mk_color: 0 -> 2 (Coated Bright Sheet)\n",
             "\nGammaMode_360: 0 -> 1\n",
             "\nRASTER_ChangeColor: false -> true\n",
             // The Paper Config step.
             "\nInkDensity_360: 0 -> 10\n",
         })
        EXPECT_TRUE(holds(run.out, line)) << line << "\n" << run.out;
}

// Two items changed alike by one list move: the list cannot say which
// one it gave, so neither gets its text.
TEST_F(Configure, ListMoveMatchingTwoChangesNamesNeither) {
    m_scratch.write("plotter.json", example_configuration());
    // Selects Vellum Sheet in list 1002. Two items then move from 0 to 1, so which one the list
    // gave is ambiguous.
    const Host_Run run = configure(configure_script({dialog_entry(
        custom_properties, {R"({"action": "select", "control": 1002, "text": "Vellum Sheet"})",
                            R"({"action": "ok"})"})}));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // The line must end in "\n" right after the 1, so adding " (Vellum Sheet)" to either item
    // would fail the match.
    EXPECT_TRUE(holds(run.out, "\nPaperKindMode_mk_color: 0 -> 1\n")) << run.out;
    EXPECT_TRUE(holds(run.out, "\nGammaMode_360: 0 -> 1\n")) << run.out;
}

} // namespace
