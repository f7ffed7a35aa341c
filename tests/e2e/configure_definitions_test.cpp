// The Advanced Definitions file through plothost configure: Export once an
// OK has allowed it, what it wrote, and Import of a file of another layout.
#include "configure_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace e2e;

// Each test starts with plotter.json holding the example configuration.
class ConfigureDefinitions : public Configure_Test {
  protected:
    void SetUp() override {
        Configure_Test::SetUp();
        m_scratch.write("plotter.json", example_configuration());
    }

    // The working copy is the file Export writes out and Import replaces.
    fs::path working_copy() const { return temp_folder() / "velko4xx6xx.px_"; }
};

TEST_F(ConfigureDefinitions, ExportAfterOkAndReopeningWritesTheDocument) {
    fs::create_directory(m_scratch.path("exports"));
    // The first opening clicks 1034 before any OK, and its refusal box takes the "ok" answer. The
    // second opening clicks 1034 after the earlier OK and then cancels, so only the export is
    // written.
    const Host_Run run = configure(configure_script(
        {dialog_entry(custom_properties,
                      {R"({"action": "click", "control": 1034})", R"({"action": "ok"})"}),
         dialog_entry(custom_properties,
                      {R"({"action": "click", "control": 1034})", R"({"action": "cancel"})"})},
        R"("message_boxes": ["ok"], "file_dialogs": ["exports/another-name.txt"])"));
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("message box \"Custom Properties Error\": You cannot export until the "
                           "Custom Properties settings have been set."),
              std::string::npos)
        << "the first opening refuses\n"
        << run.out;
    // The driver writes into the chosen folder under its own file name, and the file matches the
    // working copy.
    EXPECT_EQ(read_file(m_scratch.path("exports") / "velko4xx6xx.px_"), read_file(working_copy()));
    // The file name picked in the dialog is ignored; only its folder counts.
    EXPECT_FALSE(fs::exists(m_scratch.path("exports") / "another-name.txt"));
    EXPECT_NE(run.out.find("file dialog \"Select Folder\": wrote " +
                           (m_scratch.path("exports") / "velko4xx6xx.px_").string() + "\n"),
              std::string::npos)
        << "the host names the file the driver wrote\n"
        << run.out;
}

// Export replaces a link planted under its name, never writing through it,
// and the host says when nothing was written: the run then fails.
TEST_F(ConfigureDefinitions, ExportReplacesAPlantedLinkAndSaysWhatItWrote) {
    fs::create_directory(m_scratch.path("shared"));
    m_scratch.write("victim", "not to be overwritten");
    fs::create_symlink(m_scratch.path("victim"), m_scratch.path("shared") / "velko4xx6xx.px_");
    struct Case {
        const char* choice;
        std::string line;
        int exit_code;
    };
    // The names x.px_ are ignored. A folder that exists gets the file and the run succeeds; a
    // missing folder makes the host report that nothing was written and the run exit with 1.
    const Case cases[] = {
        {"shared/x.px_", "wrote " + (m_scratch.path("shared") / "velko4xx6xx.px_").string(), 0},
        {"missing/x.px_", "nothing was written in " + m_scratch.path("missing").string(), 1},
    };
    for (const Case& c : cases) {
        const Host_Run run = configure(configure_script(
            {dialog_entry(custom_properties, {R"({"action": "ok"})"}),
             dialog_entry(custom_properties,
                          {R"({"action": "click", "control": 1034})", R"({"action": "cancel"})"})},
            R"("file_dialogs": [")" + std::string(c.choice) + "\"]"));
        EXPECT_EQ(run.exit_code, c.exit_code) << c.choice << "\n" << run.err;
        EXPECT_NE(run.out.find("file dialog \"Select Folder\": " + c.line + "\n"),
                  std::string::npos)
            << c.choice << "\n"
            << run.out;
    }
    // The link itself is replaced by a regular file with the working copy's bytes, and the file it
    // pointed to is untouched.
    EXPECT_FALSE(fs::is_symlink(m_scratch.path("shared") / "velko4xx6xx.px_"));
    EXPECT_EQ(read_file(m_scratch.path("shared") / "velko4xx6xx.px_"), read_file(working_copy()));
    EXPECT_EQ(read_file(m_scratch.path("victim")), "not to be overwritten");
    // The refused export must not create the folder it was pointed at.
    EXPECT_FALSE(fs::exists(m_scratch.path("missing")));
}

TEST_F(ConfigureDefinitions, ImportedLayoutStaysUntilOkRewritesIt) {
    make_working_copy();
    const std::string canonical = read_file(working_copy());
    std::string reshaped = canonical;
    // Drops every newline and space, giving the same content in another layout.
    std::erase_if(reshaped, [](char c) { return c == '\n' || c == ' '; });
    // If reshaping changed nothing, the cancel case could not tell the imported file from a
    // rewritten one.
    ASSERT_NE(reshaped, canonical);
    fs::create_directory(m_scratch.path("imports"));
    // The upper-case name differs from the working copy's only in case.
    m_scratch.write("imports/VELKO4XX6XX.PX_", reshaped);

    struct Case {
        const char* ending;
        int exit_code;
        std::string working_copy;
    };
    // Cancel comes first and OK second; each run imports the same reshaped file. Cancel keeps the
    // imported bytes as they are and exits with 4. OK rewrites them to the canonical layout and
    // exits with 0.
    const Case cases[] = {
        {"cancel", 4, reshaped},
        {"ok", 0, canonical},
    };
    for (const Case& c : cases) {
        const Host_Run run = configure(configure_script(
            {dialog_entry(custom_properties, {R"({"action": "click", "control": 1033})",
                                              R"({"action": ")" + std::string(c.ending) + "\"}"})},
            R"("file_dialogs": ["imports/VELKO4XX6XX.PX_"])"));
        EXPECT_EQ(run.exit_code, c.exit_code) << c.ending << "\n" << run.err;
        EXPECT_EQ(read_file(working_copy()), c.working_copy) << c.ending;
    }
}

} // namespace
