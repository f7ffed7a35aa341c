// A stored plotter configuration that check, plot and configure cannot take:
// one line naming the file, the place and the reason (the system's own for
// a file that cannot be read), and nothing written.
#include "configure_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const std::string configuration = white_background_configuration;

// The configuration with its one custom item given twice.
std::string item_twice() {
    std::string text = configuration;
    const std::string item =
        R"({"key": "RASTER_RGB_Back_Color", "type": "long", "value": 16777215})";
    return text.replace(text.find(item), item.size(), item + ", " + item);
}

class ConfigurationInput : public Configure_Test {};

TEST_F(ConfigurationInput, RefusalsNameFilePlaceAndReason) {
    const std::string page = small_page("True Color", R"({"type": "clear"})");
    m_scratch.write("plot.json", description({page}));
    m_scratch.write("plotter.json", configuration);
    m_scratch.write("twice.json", item_twice());
    std::string damaged = configuration;
    m_scratch.write("damaged.json", damaged.replace(damaged.find("\"P0\""), 4, "3"));
    m_scratch.write("script.json",
                    configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}));
    fs::create_directory(m_scratch.path("folder"));
    const std::string twice_line = "plothost: twice.json: /custom/1/key: the custom item "
                                   "\"RASTER_RGB_Back_Color\" is given more than once\n";
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string line; // all that stderr holds
    } cases[] = {
        {"missing file",
         {"check", "plot.json", "--config", "none.json"},
         "plothost: none.json: cannot read it: No such file or directory\n"},
        {"folder",
         {"check", "plot.json", "--config", "folder"},
         "plothost: folder: cannot read it: Is a directory\n"},
        {"description given as the configuration",
         {"check", "plot.json", "--config", "plot.json"},
         "plothost: plot.json: /format: this is a plot description (\"odrin-plot-description\"), "
         "not a stored plotter configuration\n"},
        {"configuration given as the description",
         {"check", "plotter.json"},
         "plothost: plotter.json: /format: this is a stored plotter configuration "
         "(\"odrin-plotter-configuration\"), not a plot description\n"},
        {"script given as the configuration",
         {"configure", "script.json", "--script", "script.json"},
         "plothost: script.json: /format: this is a configure script "
         "(\"plothost-configure-script\"), not a stored plotter configuration\n"},
        {"value of the wrong kind",
         {"plot", "plot.json", "--config", "damaged.json", "--output", "out.pwg"},
         "plothost: damaged.json: /media/source: expected a string\n"},
        {"custom item twice to check",
         {"check", "plot.json", "--config", "twice.json"},
         twice_line},
        {"custom item twice to plot",
         {"plot", "plot.json", "--config", "twice.json", "--output", "out.pwg"},
         twice_line},
        {"custom item twice to configure",
         {"configure", "twice.json", "--script", "script.json"},
         twice_line},
    };
    const std::vector<std::string> files = m_scratch.files();
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, m_scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name;
        EXPECT_EQ(run.err, c.line) << c.name;
        EXPECT_EQ(m_scratch.files(), files) << c.name << ": nothing written";
        EXPECT_EQ(read_file(m_scratch.path("twice.json")), item_twice()) << c.name;
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << c.name;
    }
}

} // namespace
