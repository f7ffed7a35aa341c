// A stored plotter configuration that check, plot and configure cannot take:
// one line naming the file, the place and the reason (the system's own for
// a file that cannot be read), nothing before it, and nothing written.
#include "configure_fixture.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

// With_items finds back_color in this text by an exact match, so the fixture's configuration must
// spell that item exactly as below.
const std::string configuration = white_background_configuration;

const std::string back_color =
    R"({"key": "RASTER_RGB_Back_Color", "type": "long", "value": 16777215})";

// The configuration with these custom items after its own one.
std::string with_items(const std::string& items) {
    std::string text = configuration;
    // The one custom item stays at /custom/0, and the added items follow it from /custom/1. That
    // is why every expected error names /custom/1. If back_color is absent, find gives npos and
    // replace throws std::out_of_range.
    return text.replace(text.find(back_color), back_color.size(), back_color + ", " + items);
}

// The configuration with its one custom item given twice.
std::string item_twice() {
    // The copy follows the original at /custom/1, so the duplicate is reported there, not at
    // /custom/0.
    return with_items(back_color);
}

// `count` custom items the driver does not have.
std::string unknown_items(int count) {
    std::string items;
    // Names the items Halftone_0 to Halftone_{count-1}, with a comma before each but the first.
    // For example, count 2 gives two items, Halftone_0 and Halftone_1.
    for (int i = 0; i < count; ++i)
        items += (i > 0 ? ", " : "") + std::string(R"({"key": "Halftone_)") + std::to_string(i) +
                 R"(", "type": "long", "value": 1})";
    return with_items(items);
}

class ConfigurationInput : public Configure_Test {};

TEST_F(ConfigurationInput, RefusalsNameFilePlaceAndReason) {
    const std::string page = small_page("True Color", R"({"type": "clear"})");
    m_scratch.write("plot.json", description({page}));
    m_scratch.write("plotter.json", configuration);
    m_scratch.write("twice.json", item_twice());
    m_scratch.write("unknown.json", unknown_items(1));
    // Fifty thousand unknown items must still produce one line, naming only the first, Halftone_0
    // at /custom/1, rather than one line per item.
    m_scratch.write("many.json", unknown_items(50000));
    // Device_ID is an item the driver has and of the right kind. Only the value 7 is refused, at
    // /custom/1/value.
    m_scratch.write("model.json",
                    with_items(R"({"key": "Device_ID", "type": "long", "value": 7})"));
    // The same key with a boolean type is refused at /custom/1/type, before its value is
    // considered.
    m_scratch.write("kind.json",
                    with_items(R"({"key": "Device_ID", "type": "boolean", "value": true})"));
    std::string copies = configuration;
    // 11 is the length of "\"copies\": 1": two quotes, six letters, a colon, a space and the
    // digit. The copy count becomes 1000000, beyond the allowed 1 to 999.
    m_scratch.write("copies.json",
                    copies.replace(copies.find("\"copies\": 1"), 11, "\"copies\": 1000000"));
    std::string damaged = configuration;
    // 4 is the length of "\"P0\"" with its quotes. The bare 3 puts a number where /media/source
    // expects a string.
    m_scratch.write("damaged.json", damaged.replace(damaged.find("\"P0\""), 4, "3"));
    // This valid script serves two roles: the script for the configure cases, and a wrong-format
    // file passed as a configuration.
    m_scratch.write("script.json",
                    configure_script({dialog_entry(custom_properties, {R"({"action": "ok"})"})}));
    fs::create_directory(m_scratch.path("folder"));
    const std::string twice_line = "plothost: twice.json: /custom/1/key: the custom item "
                                   "\"RASTER_RGB_Back_Color\" is given more than once\n";
    const std::string unknown_line =
        "plothost: unknown.json: /custom/1/key: the driver has no custom item \"Halftone_0\"\n";
    const std::string model_line = "plothost: model.json: /custom/1/value: Device_ID 7 is no "
                                   "printer model of this driver\n";
    // Line is compared with the whole of stderr, not filtered, so a refusal may print nothing else
    // there.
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
        {"more copies than a description may ask for",
         {"plot", "plot.json", "--config", "copies.json", "--output", "out.pwg"},
         "plothost: copies.json: /media/copies: expected an integer from 1 to 999\n"},
        {"custom item twice to check",
         {"check", "plot.json", "--config", "twice.json"},
         twice_line},
        {"custom item twice to plot",
         {"plot", "plot.json", "--config", "twice.json", "--output", "out.pwg"},
         twice_line},
        {"custom item twice to configure",
         {"configure", "twice.json", "--script", "script.json"},
         twice_line},
        {"custom item twice to info", {"info", "--config", "twice.json"}, twice_line},
        {"missing file to info",
         {"info", "--config", "none.json"},
         "plothost: none.json: cannot read it: No such file or directory\n"},
        {"unknown custom item to check",
         {"check", "plot.json", "--config", "unknown.json"},
         unknown_line},
        {"unknown custom item to plot",
         {"plot", "plot.json", "--config", "unknown.json", "--output", "out.pwg"},
         unknown_line},
        {"unknown custom item to info", {"info", "--config", "unknown.json"}, unknown_line},
        {"unknown custom item to configure",
         {"configure", "unknown.json", "--script", "script.json"},
         unknown_line},
        {"50,000 unknown custom items",
         {"check", "plot.json", "--config", "many.json"},
         "plothost: many.json: /custom/1/key: the driver has no custom item \"Halftone_0\"\n"},
        {"no printer model to check", {"check", "plot.json", "--config", "model.json"}, model_line},
        {"no printer model to plot",
         {"plot", "plot.json", "--config", "model.json", "--output", "out.pwg"},
         model_line},
        {"no printer model to info", {"info", "--config", "model.json"}, model_line},
        {"no printer model to configure",
         {"configure", "model.json", "--script", "script.json"},
         model_line},
        {"custom item of another kind",
         {"check", "plot.json", "--config", "kind.json"},
         "plothost: kind.json: /custom/1/type: the custom item \"Device_ID\" is a boolean item; "
         "the driver's is a long item\n"},
    };
    // Taken after all files are written, so each case must leave the folder listing exactly as it
    // was.
    const std::vector<std::string> files = m_scratch.files();
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, m_scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name;
        EXPECT_EQ(run.err, c.line) << c.name;
        // An empty stdout shows that the refusal comes before anything is printed.
        EXPECT_EQ(run.out, "") << c.name << ": nothing told before the refusal";
        EXPECT_EQ(m_scratch.files(), files) << c.name << ": nothing written";
        // Configure is pointed at twice.json, model.json and others. These two checks show that a
        // refused run leaves them and plotter.json byte for byte.
        EXPECT_EQ(read_file(m_scratch.path("twice.json")), item_twice()) << c.name;
        EXPECT_EQ(read_file(m_scratch.path("plotter.json")), configuration) << c.name;
    }
}

} // namespace
