// What plothost configure changes reaches the next plot on the same
// configuration file: the colours the page prints, and the records the
// print module receives (logged by the module's test control).
#include "configure_fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace {

using namespace e2e;

using Record = std::map<std::string, std::string>;

// The NAME=VALUE pairs of the last line of the log that starts with `call`.
Record last_record(const fs::path& log, const std::string& call) {
    std::istringstream lines(read_file(log));
    Record record;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != call)
            continue;
        // Each matching line starts a fresh record, so only the last InitJob or InitPage line
        // counts. The log grows across every plot in a test.
        record.clear();
        while (words >> word) {
            const std::size_t equals = word.find('=');
            // A word without '=' gives npos, and npos + 1 wraps to 0, so the word maps to itself:
            // "foo" becomes foo=foo.
            record[word.substr(0, equals)] = word.substr(equals + 1);
        }
    }
    return record;
}

class ConfigureThenPlot : public Configure_Test {
  protected:
    void SetUp() override {
        Configure_Test::SetUp();
        // Exported before any run, so each host process started by this fixture logs its
        // print-module records to this file.
        setenv("VELKO_PRINT_MODULE_LOG", log().c_str(), 1);
        m_scratch.write("plotter.json", example_configuration());
    }
    void TearDown() override {
        unsetenv("VELKO_PRINT_MODULE_LOG");
        Configure_Test::TearDown();
    }

    fs::path log() const { return m_scratch.path("print-module.log"); }

    // Plots one small page at resolution 0 (360 dpi) or 1 (720 dpi) with
    // plotter.json; its pages.
    std::vector<Page> plot(const std::string& primitives, int resolution = 0) const {
        std::string page = small_page("True Color", primitives);
        // The 15 replaced characters are exactly "\"resolution\": 0", which small_page's text must
        // contain. If it does not, find returns npos and replace throws.
        page.replace(page.find("\"resolution\": 0"), 15,
                     "\"resolution\": " + std::to_string(resolution));
        m_scratch.write("plot.json", description({page}));
        const Host_Run run =
            run_host({"plot", "plot.json", "--config", "plotter.json", "--output", "out.pwg"},
                     m_scratch.folder());
        EXPECT_EQ(run.exit_code, 0) << run.err;
        // A failed run returns no pages, so callers' size assertions fail instead of decoding an
        // output file that may be stale or absent.
        return run.exit_code == 0 ? decode_pages(m_scratch.path("out.pwg")) : std::vector<Page>{};
    }
};

const std::string red_strip = R"({"type": "clear"},
    {"type": "triangle_strip", "color": "#FF0000", "points": [[10, 20], [50, 20], [10, 60], [50, 60]]})";

// A red block of 4 x 2 pixels with its top-left pixel at (20, 50).
const std::string red_block = R"({"type": "clear"},
    {"type": "image_block", "format": "rgb32", "at": [20, 50],
     "rows": [["#FF0000", "#FF0000", "#FF0000", "#FF0000"],
              ["#FF0000", "#FF0000", "#FF0000", "#FF0000"]]})";

TEST_F(ConfigureThenPlot, SubstitutionRowTurnsRedIntoBlue) {
    const std::vector<Page> before = plot(red_block);
    ASSERT_EQ(before.size(), 1u);
    // Column 21 lies inside the block's columns 20 to 23, so before configuring it prints pure
    // red.
    EXPECT_EQ(before[0].rgb(21, small_top - 49), (std::vector<int>{255, 0, 0}));

    const Host_Run run =
        configure(read_file(fs::path(VELKO_SOURCE_DIR) / "examples" / "velko-lf44.configure.json"));
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* change :
         {"RASTER_ChangeColor: false -> true", "RASTER_ConvertColor1: false -> true",
          "RASTER_RGB_Compare1_IndexColor: 0x000000 -> 0x0000FF (Red)",
          "RASTER_RGB_Swap1_IndexColor: 0x000000 -> 0xFF0000 (Blue)"})
        EXPECT_NE(run.out.find(change), std::string::npos) << change << "\n" << run.out;

    const std::vector<Page> after = plot(red_block);
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].rgb(21, small_top - 49), (std::vector<int>{0, 0, 255}));
    // Column 30 lies past the block, so it keeps the white of the clear, showing that the
    // substitution changed only red.
    EXPECT_EQ(after[0].rgb(30, small_top - 49), (std::vector<int>{255, 255, 255}));
}

// The paper kind "Coated Bright Sheet" of the Matte Black colour list keeps
// its values in the document's block paper03.
constexpr const char* paper_block = "<paper03>";
constexpr const char* values_720 =
    "<gamma>0</gamma><bothway>0</bothway><inkdensity>-7</inkdensity><delaytime>9</delaytime>"
    "<feedoffset>11</feedoffset><vacuum>2</vacuum><rolltension>1</rolltension>"
    "<paperthick>6</paperthick><gap>3</gap><mono>1</mono>";

// A working copy whose 720 dpi block of the paper holds values of its own.
void write_working_copy(const fs::path& file) {
    std::string document = read_file(file);
    // The search starts at "<dpi720>", so it finds the 720 dpi paper03 block and not an earlier
    // one of the same name.
    const std::size_t block = document.find(paper_block, document.find("<dpi720>"));
    ASSERT_NE(block, std::string::npos);
    const std::size_t first = document.find("<gamma>", block);
    // Adding 7, the length of "</mono>", makes the replacement also cover the closing tag that
    // values_720 supplies again.
    const std::size_t end = document.find("</mono>", block) + 7;
    document.replace(first, end - first, values_720);
    // Truncating rewrites the whole edited document in place of the driver's working copy.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << document;
}

TEST_F(ConfigureThenPlot, PaperConfigReachesTheRecordsAtTheResolutionPlotted) {
    make_working_copy();
    // Editing the copy before configuring lets the test check that 720 dpi values come from the
    // document, while the dialog sets only the 360 dpi ones.
    write_working_copy(temp_folder() / "velko4xx6xx.px_");

    const std::string script = configure_script(
        {dialog_entry(custom_properties,
                      {R"({"action": "select", "control": 1002, "text": "Coated Bright Sheet"})",
                       R"({"action": "select", "control": 1012, "text": "2.2"})",
                       R"({"action": "click", "control": 1032})", R"({"action": "ok"})"}),
         dialog_entry(paper_config, {R"({"action": "replace", "control": 1036, "text": "25"})",
                                     R"({"action": "replace", "control": 1037, "text": "12"})",
                                     R"({"action": "replace", "control": 1035, "text": "-30"})",
                                     R"({"action": "replace", "control": 1033, "text": "5"})",
                                     R"({"action": "slide", "control": 1040, "position": 3})",
                                     R"({"action": "select", "control": 1032, "text": "High"})",
                                     R"({"action": "select", "control": 1041, "text": "Narrow"})",
                                     R"({"action": "ok"})"})});
    const Host_Run run = configure(script);
    ASSERT_EQ(run.exit_code, 0) << run.err;
    for (const char* change :
         {"PaperKindMode_mk_color: 0 -> 2", "GammaMode_360: 0 -> 1", "InkDensity_360: 0 -> 25",
          "PathDelayTime_360: 0 -> 12", "FeedOffset_360: 0 -> -30", "PaperThick_360: 0 -> 5",
          "VacuumIndex_360: 0 -> 3", "RollTensionMode_360: 0 -> 2", "PlatenGapMode_360: 0 -> 4",
          // The other resolution's items from the document.
          "InkDensity_720: 0 -> -7", "PathDelayTime_720: 0 -> 9", "FeedOffset_720: 0 -> 11",
          "PaperThick_720: 0 -> 6", "VacuumIndex_720: 0 -> 2", "RollTensionMode_720: 0 -> 1",
          "PlatenGapMode_720: 0 -> 3", "MonoGammaMode_720: 0 -> 1"})
        EXPECT_NE(run.out.find(change), std::string::npos) << change << "\n" << run.out;
    // Both the document's 720 dpi gamma and the item are 0, so no change line appears for it.
    EXPECT_EQ(run.out.find("\nGammaMode_720:"), std::string::npos) << "document and item hold 0";

    struct Case {
        int resolution;
        Record job;
        Record page;
    };
    // The job values at resolution 0 follow the dialog's entries, for example feed_offset -30 and
    // path_delay_time 12. At resolution 1 they follow values_720: feed_offset 11 and
    // path_delay_time 9.
    const Case cases[] = {
        {0,
         {{"resolution", "360x360"},
          {"media_code", "318"},
          {"density_factor", "1280"},
          {"feed_offset", "-30"},
          {"path_delay_time", "12"},
          {"paper_thickness", "5"},
          {"suction", "50"},
          {"platen_gap", "4"},
          {"roll_tension", "2"}},
         {{"gamma", "220"}}},
        {1,
         {{"resolution", "720x720"},
          {"media_code", "318"},
          {"density_factor", "952"},
          {"feed_offset", "11"},
          {"path_delay_time", "9"},
          {"paper_thickness", "6"},
          {"suction", "66"},
          {"platen_gap", "3"},
          {"roll_tension", "1"}},
         {{"gamma", "180"}}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(plot(red_strip, c.resolution).size(), 1u) << c.resolution;
        // The log keeps earlier plots' lines, so last_record picks the InitJob written by the plot
        // just made.
        const Record job = last_record(log(), "InitJob");
        for (const auto& [name, value] : c.job)
            EXPECT_EQ(job.count(name) ? job.at(name) : "(none)", value)
                << "resolution " << c.resolution << ": " << name;
        const Record page = last_record(log(), "InitPage");
        for (const auto& [name, value] : c.page)
            EXPECT_EQ(page.count(name) ? page.at(name) : "(none)", value)
                << "resolution " << c.resolution << ": " << name;
    }
}

} // namespace
