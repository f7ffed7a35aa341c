// Plot descriptions the host refuses: the whole description is checked
// before the first page is plotted, and the error names the file, the place
// and the reason.
#include "host_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace {

using namespace e2e;

// A True Color page holding a clear and one black dot at (10, 10). Every refusal that faults a
// later page puts this page first, so a host that plotted pages before checking them all would
// have something to write.
const std::string good_page = small_page("True Color", R"({"type": "clear"},
        {"type": "dots", "color": "#000000", "points": [[10, 10]]})");

struct Refusal {
    const char* name;
    std::string text; // the whole file
    // A line and column where the text cannot be parsed at all. Otherwise a path of members and
    // zero-based indexes, such as "/pages/1/copies".
    std::string place;
    std::string reason;
};

// The second page carries the fault, so a first page plotted too early
// would leave a file behind.
std::string second_page(const std::string& page) {
    // The faulty page is always index 1, which is why the places of these cases begin with
    // "/pages/1".
    return description({good_page, page});
}

// Wraps one primitive in a small page of the given resolution-colour-memory entry, then puts that
// page second.
std::string second_page_primitive(const std::string& entry, const std::string& primitive) {
    return second_page(small_page(entry, primitive));
}

// Writes an empty tiny.png into the scratch folder first. The PNG case then names a file that
// exists but holds no image, so its refusal is about using the file, not finding it.
std::vector<Refusal> refusals(const Scratch& scratch) {
    scratch.write("tiny.png", "");
    return {
        {"text that is no JSON", R"({"format": "odrin-plot-description",
  "pages": [}})",
         "line 2, column 13", "not valid JSON: syntax error"},
        {"number beyond a double",
         R"({"format": "odrin-plot-description", "version": 1e400, "pages": []})",
         "line 1, column 53", "not valid JSON: number overflow parsing '1e400'"},
        {"negative number beyond a double",
         R"({"format": "odrin-plot-description", "version": -1e400, "pages": []})",
         "line 1, column 54", "not valid JSON: number overflow parsing '-1e400'"},
        {"NUL byte",
         std::string(R"({"format": "odrin-plot-description", "version": 1, "pages": []})") + '\0',
         "line 1, column 64", "not valid JSON: unexpected NUL byte"},
        {"ill-formed UTF-8", "{\"format\": \"odrin-plot-\xff\", \"version\": 1, \"pages\": []}",
         "line 1, column 24", "not valid JSON: syntax error while parsing value - invalid string"},
        {"nested 100000 deep", second_page(std::string(100000, '[') + std::string(100000, ']')),
         [] {
             // The root object, the pages array and the page's own outer array make three levels.
             // The 62 "/0" steps reach level 65, the first array past the limit, and the error is
             // expected to point there.
             std::string place = "/pages/1"; // two levels of the 64 are the document's
             for (int i = 0; i < 62; ++i)
                 place += "/0";
             return place;
         }(),
         "nested deeper than 64 levels"},
        {"text holding U+0000", second_page(R"({"document": "a\u0000b", "primitives": []})"),
         "/pages/1/document", "a text must not hold U+0000"},
        {"coordinate beyond any page",
         second_page_primitive("True Color", R"({"type": "dots", "color": "#000000",
                                                 "points": [[1e300, 1]]})"),
         "/pages/1/primitives/0/points/0/0", "expected a number from -10000000 to 10000000"},
        {"copies as text", second_page(R"({"copies": "2", "primitives": []})"), "/pages/1/copies",
         "expected an integer from 1 to 999"},
        {"page that is no object", second_page("7"), "/pages/1", "expected an object"},
        {"another format", R"({"format": "odrin-plot-model", "version": 1, "pages": []})",
         "/format", "expected \"odrin-plot-description\""},
        {"a later version", R"({"format": "odrin-plot-description", "version": 2, "pages": []})",
         "/version", "expected version 1"},
        {"no pages", R"({"format": "odrin-plot-description", "version": 1, "pages": []})", "/pages",
         "expected an array of one or more pages"},
        {"unknown top-level member",
         R"({"format": "odrin-plot-description", "version": 1, "colour": 1, "pages": []})",
         "/colour", "unknown member \"colour\""},
        {"unknown page member", second_page(R"({"papers": 2, "primitives": []})"),
         "/pages/1/papers", "unknown member \"papers\""},
        {"member given twice", second_page(R"({"copies": 1, "copies": 2, "primitives": []})"),
         "/pages/1/copies", "this member is given more than once"},
        {"unknown primitive member",
         second_page_primitive("True Color",
                               R"({"type": "dots", "color": "#000000", "radius": 2,
                                   "points": [[1, 1]]})"),
         "/pages/1/primitives/0/radius", "unknown member \"radius\""},
        {"unknown primitive", second_page_primitive("True Color", R"({"type": "circle"})"),
         "/pages/1/primitives/0/type", "unknown primitive \"circle\""},
        {"point right of the page",
         second_page_primitive("True Color", R"({"type": "polyline", "color": "#000000",
                                                 "points": [[0, 1], [283, 1]]})"),
         "/pages/1/primitives/0/points/1",
         "the point (283, 1) lies outside the page (x 0 to 282, y 1 to 142 in device units)"},
        {"point on the row that is never sent",
         second_page_primitive("True Color",
                               R"({"type": "dots", "color": "#000000", "points": [[5, 0]]})"),
         "/pages/1/primitives/0/points/0", "the point (5, 0) lies outside the page"},
        {"point on the row that borderless paper does not send",
         second_page(R"({"media": {"source": "P2", "size": "User-Custom 1",
                                   "printable_bounds": [0, 20, 0, 10]},
                         "res_color_mem": {"entry": "True Color", "resolution": 0},
                         "primitives": [{"type": "dots", "color": "#000000",
                                         "points": [[5, 1]]}]})"),
         "/pages/1/primitives/0/points/0",
         "the point (5, 1) lies outside the page (x 0 to 282, y 2 to 142 in device units)"},
        {"point above the page in millimetres",
         second_page(small_page("True Color",
                                R"({"type": "dots", "color": "#000000", "points": [[5, 10.5]]})",
                                R"("units": "mm",)")),
         "/pages/1/primitives/0/points/0",
         "the point (5, 10.5) lies outside the page (x 0 to 19.90 mm, y 0 to 9.95 mm)"},
        {"block reaching below the page",
         second_page_primitive("True Color", R"({"type": "image_block", "format": "rgb32",
                                                 "at": [0, 2], "rows": [["#FF0000"], ["#FF0000"],
                                                 ["#FF0000"]]})"),
         "/pages/1/primitives/0/at", "the block of 1 x 3 pixels at (0, 2) reaches outside"},
        {"block of another colour system",
         second_page_primitive("256 Colors", R"({"type": "image_block", "format": "rgb32",
                                                 "at": [0, 10], "rows": [["#FF0000"]]})"),
         "/pages/1/primitives/0/format",
         "a page in the 8-bit indexed colour system takes \"index8\" blocks"},
        {"palette index on an RGB page",
         second_page_primitive("True Color", R"({"type": "dots", "color": 7, "points": [[1, 1]]})"),
         "/pages/1/primitives/0/color", "a palette index needs a page in the 8-bit indexed"},
        {"colour of five digits",
         second_page_primitive("True Color",
                               R"({"type": "dots", "color": "#12345", "points": [[1, 1]]})"),
         "/pages/1/primitives/0/color", "expected a colour \"#RRGGBB\""},
        {"ragged block rows",
         second_page_primitive("256 Colors", R"({"type": "image_block", "format": "index8",
                                                 "at": [0, 10], "rows": [[1, 2], [3]]})"),
         "/pages/1/primitives/0/rows/1", "every row must have the 2 pixels of the first"},
        {"bitonal row of other characters",
         second_page_primitive("Bitonal", R"({"type": "image_block", "format": "bitonal",
                                              "at": [0, 10], "rows": ["0102"]})"),
         "/pages/1/primitives/0/rows/0", "expected a string of '0' and '1'"},
        {"triangle strip of two points",
         second_page_primitive("True Color", R"({"type": "triangle_strip", "color": "#000000",
                                                 "points": [[1, 1], [2, 2]]})"),
         "/pages/1/primitives/0/points", "expected an array of at least 3 points"},
        {"PNG that cannot be read",
         second_page_primitive("True Color",
                               R"({"type": "image", "at": [0, 10], "png": "tiny.png"})"),
         "/pages/1/primitives/0/png", "cannot use"},
        {"unknown media size",
         second_page(R"({"media": {"size": "A9_Roll_Paper"}, "primitives": []})"),
         "/pages/1/media/size", "unknown media size \"A9_Roll_Paper\""},
        {"unknown media source", second_page(R"({"media": {"source": "P7"}, "primitives": []})"),
         "/pages/1/media/source", "unknown media source \"P7\""},
        {"unknown resolution-colour-memory entry",
         second_page(R"({"res_color_mem": {"entry": "Sepia"}, "primitives": []})"),
         "/pages/1/res_color_mem/entry", "unknown resolution-colour-memory entry \"Sepia\""},
        {"resolution the entry lacks",
         second_page(R"({"res_color_mem": {"entry": "Bitonal", "resolution": 2},
                        "primitives": []})"),
         "/pages/1/res_color_mem/resolution", "the entry \"Bitonal\" has no resolution 2"},
        {"no copies", second_page(R"({"copies": 0, "primitives": []})"), "/pages/1/copies",
         "expected an integer from 1 to 999"},
        {"printable bounds upside down",
         second_page(R"({"media": {"printable_bounds": [0, 20, 10, 0]}, "primitives": []})"),
         "/pages/1/media/printable_bounds", "the maximum of each axis must be larger"},
    };
}

// Each refusal gets the same run: plot to out.pwg, exit code 1, the full message on stderr, no
// output file and nothing on stdout.
TEST(DescriptionErrors, RefusedWholeWithFilePlaceAndReason) {
    const Scratch scratch;
    for (const Refusal& refusal : refusals(scratch)) {
        // Output from an earlier case is removed first, so a file left by one case cannot fail the
        // next.
        for (const char* output : {"out.pwg", "out-1.pwg", "out-2.pwg"})
            fs::remove(scratch.path(output));
        // The expected message carries file.string() exactly as it is passed on the command line.
        const fs::path file = scratch.write("plot.json", refusal.text);
        const Host_Run run =
            run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << refusal.name << "\n" << run.err;
        const std::string expected =
            "plothost: " + file.string() + ": " + refusal.place + ": " + refusal.reason;
        EXPECT_NE(run.err.find(expected), std::string::npos)
            << refusal.name << "\nexpected: " << expected << "\ngot: " << run.err;
        // Either name counts as a page having been written before the fault was found.
        EXPECT_FALSE(fs::exists(scratch.path("out-1.pwg")) || fs::exists(scratch.path("out.pwg")))
            << refusal.name << ": something was written";
        // A refused description prints no partial report on stdout either.
        EXPECT_TRUE(run.out.empty()) << refusal.name << "\n" << run.out;
    }
}

// Two failures outside the description's own text: a file that is not there, and a configuration
// that parses but holds a value of the wrong kind.
TEST(DescriptionErrors, MissingFileAndDamagedConfigurationAreNamed) {
    const Scratch scratch;
    // check is given a path that was never written.
    const Host_Run missing =
        run_host({"check", scratch.path("none.json").string()}, scratch.folder());
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_NE(missing.err.find(scratch.path("none.json").string() + ": cannot read it"),
              std::string::npos)
        << missing.err;

    const fs::path plot = scratch.write("plot.json", description({good_page}));
    // media.source holds the number 3 where a string is expected. The error names the
    // configuration's path and "/media/source", not the plot description.
    const fs::path config =
        scratch.write("plotter.json", R"({"format": "odrin-plotter-configuration",
        "version": 1, "media": {"source": 3}})");
    const Host_Run damaged =
        run_host({"plot", plot.string(), "--config", config.string(), "--output", "out.pwg"},
                 scratch.folder());
    EXPECT_EQ(damaged.exit_code, 1);
    EXPECT_NE(
        damaged.err.find("plothost: " + config.string() + ": /media/source: expected a string"),
        std::string::npos)
        << damaged.err;
    // The damaged configuration stops the run before anything is plotted.
    EXPECT_FALSE(fs::exists(scratch.path("out.pwg")));
}

// Texts that no reader of the framework's JSON files may take, each in a
// valid document of that reader; `fault` replaces the document's "X".
struct Hostile_Text {
    // name labels failures, and fault is the text put where the document's X stands.
    const char* name;
    std::string fault;
    std::string message;     // what the error says of it
    // Only the cut-short case "[1, " sets this. Everything after the X is dropped, so the document
    // really ends inside the open array.
    bool ends_there = false; // the text ends after the fault
};

// Cases common to every reader. The configuration and driver-description tests append cases of
// their own that only fit their documents.
std::vector<Hostile_Text> hostile_texts() {
    return {
        {"number beyond a double", "1e400", "number overflow parsing '1e400'"},
        {"negative number beyond a double", "-1e400", "number overflow parsing '-1e400'"},
        {"cut short", "[1, ", "syntax error while parsing value - unexpected end of input", true},
        {"nested 100000 deep", std::string(100000, '[') + std::string(100000, ']'),
         "nested deeper than 64 levels"},
        {"NUL byte", std::string("1\0", 2), "unexpected NUL byte"},
        {"ill-formed UTF-8", "\"\xC3\x28\"", "ill-formed UTF-8 byte"},
        {"escaped NUL", R"("a\u0000")", "a text must not hold U+0000"},
    };
}

// Splits at the first 'X': the text before it, then the fault, then the text after it unless
// ends_there is set. For example, "{\"v\": X}" with "1e400" gives "{\"v\": 1e400}", and with "[1,
// " and ends_there gives "{\"v\": [1, ".
std::string with_fault(const std::string& document, const Hostile_Text& text) {
    const std::size_t at = document.find('X');
    return document.substr(0, at) + text.fault +
           (text.ends_there ? std::string() : document.substr(at + 1));
}

// One X replaces the first "16777215" in the white background configuration; 8 is that text's
// length. Each case then writes its own plotter.json and runs plot, which must refuse it and write
// no output.
TEST(DescriptionErrors, HostileConfigurationsAreRefusedWithTheirPlace) {
    const Scratch scratch;
    const fs::path plot = scratch.write("plot.json", description({good_page}));
    std::string document = white_background_configuration;
    document.replace(document.find("16777215"), 8, "X");
    std::vector<Hostile_Text> cases = hostile_texts();
    // The value stays a valid 1 here, and an unknown member follows it. In the next case a second
    // "value" member follows it, which is reported at "/custom/0/value".
    cases.push_back({"unknown member", R"(1, "copiez": 7)", R"(unknown member "copiez")"});
    cases.push_back({"member given twice", R"(1, "value": 2)",
                     "/custom/0/value: this member is given more than once"});
    // A boolean where an integer is expected, refused with the integer range message.
    cases.push_back({"value of the wrong kind", "true", "expected an integer from"});
    for (const Hostile_Text& c : cases) {
        const fs::path config = scratch.write("plotter.json", with_fault(document, c));
        const Host_Run run =
            run_host({"plot", plot.string(), "--config", config.string(), "--output", "out.pwg"},
                     scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        // Only the configuration's path prefix and the reason are checked, so these cases do not
        // depend on the exact place each parser reports.
        EXPECT_NE(run.err.find("plothost: " + config.string() + ": "), std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
        EXPECT_FALSE(fs::exists(scratch.path("out.pwg"))) << c.name;
    }
}

// A copy of the installed driver whose description file is `description`.
fs::path driver_with_description(const Scratch& scratch, const std::string& description) {
    // Copies the built .zdi and its English resource DLL from VELKO_OUT_DIR into scratch/drivers,
    // then writes the given text as the .DRC beside the DLL. Returns the .zdi path, which is what
    // --driver takes.
    const fs::path installed = fs::path(VELKO_OUT_DIR) / "drivers";
    const fs::path folder = scratch.path("drivers");
    fs::create_directories(folder / "en");
    const fs::path driver = folder / (VELKO_DRIVER_NAME ".zdi");
    // overwrite_existing lets every case of the loop rebuild the driver in the same scratch
    // folder.
    fs::copy_file(installed / driver.filename(), driver, fs::copy_options::overwrite_existing);
    fs::copy_file(installed / "en" / (VELKO_DRIVER_NAME "Res.dll"),
                  folder / "en" / (VELKO_DRIVER_NAME "Res.dll"),
                  fs::copy_options::overwrite_existing);
    scratch.write("drivers/en/" VELKO_DRIVER_NAME ".DRC", description);
    return driver;
}

// Reads the installed .DRC unchanged, puts an X where the descriptor value stood, and for each
// hostile text runs check with a driver built from that text. The error must come through the
// driver's loader, name the .DRC, and carry the reader's own message.
TEST(DescriptionErrors, HostileDriverDescriptionsAreTheReadersError) {
    const Scratch scratch;
    const fs::path plot = scratch.write("plot.json", description({good_page}));
    std::ifstream installed(fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME ".DRC"),
                            std::ios::binary);
    std::string document((std::istreambuf_iterator<char>(installed)),
                         std::istreambuf_iterator<char>());
    const std::string descriptor = "\"descriptor\": ";
    const std::size_t at = document.find(descriptor);
    ASSERT_NE(at, std::string::npos);
    // The replaced span runs from just after "descriptor": to the first comma after the key. So
    // the whole value becomes X and the member's comma stays.
    document.replace(at + descriptor.size(), document.find(',', at) - at - descriptor.size(), "X");
    std::vector<Hostile_Text> cases = hostile_texts();
    // The fault supplies a value and then a second "info" member. That member collides with the
    // one the installed description already holds, reported at "/info".
    cases.push_back({"member given twice", R"("a|b", "info": "c|d")",
                     "/info: this member is given more than once"});
    for (const Hostile_Text& c : cases) {
        const fs::path driver = driver_with_description(scratch, with_fault(document, c));
        const Host_Run run =
            run_host({"check", plot.string(), "--driver", driver.string()}, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        // Unlike the configuration case, a bad description surfaces as the loader's error, with
        // the reader's message inside it.
        EXPECT_NE(run.err.find("plothost: error 1003 in MD_Object::load: "), std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_NE(run.err.find(VELKO_DRIVER_NAME ".DRC: "), std::string::npos) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
    }
}

// The description and configuration in the source tree's examples folder must pass check together,
// and the report counts 4 pages.
TEST(DescriptionErrors, BundledExampleIsReadyToPlot) {
    const Scratch scratch;
    const fs::path examples = fs::path(VELKO_SOURCE_DIR) / "examples";
    const Host_Run run = run_host({"check", (examples / "site-plans.plot.json").string(),
                                   "--config", (examples / "velko-lf44.plotter.json").string()},
                                  scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("4 pages, ready to plot"), std::string::npos) << run.out;
}

// Usage mistakes exit with 2, apart from the 1 of refused input. Each case is checked only for its
// code and its message on stderr.
TEST(DescriptionErrors, UsageErrorsExitWithTwo) {
    const Scratch scratch;
    const fs::path plot = scratch.write("plot.json", description({good_page}));
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"no output", {"plot", plot.string()}, "give --output FILE or --port PORT"},
        {"output and port",
         {"plot", plot.string(), "--output", "a", "--port", "b"},
         "give one of --output and --port, once"},
        {"folder as output file",
         {"plot", plot.string(), "--output", "out/"},
         "--output needs a file name"},
        {"spool without port",
         {"plot", plot.string(), "--output", "a", "--spool", "."},
         "--spool goes with --port"},
        {"width without preview",
         {"plot", plot.string(), "--output", "a", "--preview-width", "9"},
         "--preview-width needs --preview"},
        {"option without value", {"check", plot.string(), "--config"}, "--config needs a value"},
        {"two descriptions", {"check", plot.string(), plot.string()}, "unexpected argument"},
    };
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 2) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
    }
    // Four cases name "a" as the output file, and none of them may create it, since the arguments
    // are refused before any plotting.
    EXPECT_FALSE(fs::exists(scratch.path("a")));
}

} // namespace
