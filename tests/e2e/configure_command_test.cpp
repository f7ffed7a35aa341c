// plothost configure on its good paths: looking at the dialog without a
// script, a configuration that does not exist yet, and the bundled example.
#include "configure_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

class Configure : public Configure_Test {};

bool holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(Configure, WithoutAScriptShowsTheControlsAndWritesNothing) {
    const std::string example = example_configuration();
    m_scratch.write("plotter.json", example);
    const Host_Run run = configure("", "plotter.json", {"--pictures", "pictures"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "working copy: " + (temp_folder() / "velko4xx6xx.px_").string()))
        << run.out;
    EXPECT_TRUE(holds(run.out, "controls of \"VELKO Custom Properties\":")) << run.out;
    for (const char* line : {
             "  1001 Button \"Apply Color Conversion\" unchecked enabled",
             "  1021 Button \"Apply\" unchecked disabled",
             "  1004 ComboBox \"White\" selection 0 \"White\" of 8 entries disabled",
             "  1032 Button \"Paper Config...\" enabled",
         })
        EXPECT_TRUE(holds(run.out, line)) << line << "\n" << run.out;
    EXPECT_EQ(read_file(m_scratch.path("plotter.json")), example);
    for (const char* picture :
         {"01-VELKO-Custom-Properties-open.png", "01-VELKO-Custom-Properties-close.png"}) {
        const Png png = read_png(m_scratch.path("pictures") / picture);
        EXPECT_GT(png.width, 400) << picture;
        EXPECT_GT(png.height, 400) << picture;
    }
}

TEST_F(Configure, ConfigurationThatDoesNotExistStartsFromTheDefaults) {
    const Host_Run run = configure(
        configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}), "new.json");
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "new.json does not exist yet: starting from the driver's defaults"))
        << run.out;
    EXPECT_TRUE(holds(run.out, "wrote new.json")) << run.out;
    const std::string written = read_file(m_scratch.path("new.json"));
    EXPECT_TRUE(holds(written, "\"format\": \"odrin-plotter-configuration\"")) << written;
    EXPECT_TRUE(holds(written, "\"key\": \"RASTER_ChangeColor\"")) << written;

    const Host_Run again = configure(
        configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}), "new.json");
    EXPECT_EQ(again.exit_code, 0) << again.err;
    EXPECT_TRUE(holds(again.out, "no value changed")) << again.out;
    EXPECT_EQ(read_file(m_scratch.path("new.json")), written);
}

TEST_F(Configure, BundledExampleRunsOnACopy) {
    m_scratch.write("plotter.json", example_configuration());
    m_scratch.write("script.json", read_file(fs::path(VELKO_SOURCE_DIR) / "examples" /
                                             "velko-lf44.configure.json"));
    const Host_Run run =
        run_host({"configure", "plotter.json", "--script", "script.json"}, m_scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_TRUE(holds(run.out, "wrote plotter.json")) << run.out;
}

} // namespace
