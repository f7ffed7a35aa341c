// Failures the driver reports while plotting: the error record's headline
// from the resource library, its function name and detail, message boxes
// shown on the terminal, and a non-zero exit status.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const std::string page = small_page("True Color", R"({"type": "clear"})");

// A print module that cannot serve fails the page before the output file
// is touched: what it held stays.
TEST(DriverErrors, BrokenPrintModuleFailsAndKeepsTheOutput) {
    const fs::path installed = fs::path(VELKO_HOST_DIR) / "drv";
    const std::string box = "[Serious Drafton error] V_PMOD01.DLL has not been installed.";
    const std::string not_installed =
        "plothost: the driver reported error 102, INTERNAL ERROR - Device initialization "
        "failure in RASTER_Driver::begin_picture";
    const struct {
        const char* name;
        const char* module;   // of the print-module folder changed; null: no folder
        std::uintmax_t bytes; // the module cut to; 0: removed
        std::vector<std::string> messages;
    } cases[] = {
        {"print module missing", nullptr, 0, {box, not_installed}},
        // Cut after its first page, inside its code: mapped as it is, it
        // would end the host with SIGBUS.
        {"print module truncated", "V_PMOD01.DLL", 4096, {box, not_installed}},
        {"auxiliary module missing",
         "V_AUX003.DLL",
         0,
         {"plothost: the driver reported error 104, Image Engine File Writer DLL load failure in "
          "RASTER_Driver::end_picture"}},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        fs::create_directories(scratch.path("host"));
        fs::copy_file(host_program(), scratch.path("host") / "plothost");
        if (c.module != nullptr) {
            const fs::path changed = scratch.path("host") / "drv" / c.module;
            fs::copy(installed, scratch.path("host") / "drv");
            if (c.bytes > 0)
                fs::resize_file(changed, c.bytes);
            else
                fs::remove(changed);
        }
        const fs::path file = scratch.write("plot.json", description({page}));
        scratch.write("out.pwg", "an earlier plot");
        const fs::path driver = fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi");
        const Host_Run result =
            run(scratch.path("host") / "plothost",
                {"plot", file.string(), "--output", "out.pwg", "--driver", driver.string()},
                scratch.folder());
        EXPECT_EQ(result.exit_code, 1) << c.name;
        for (const std::string& message : c.messages)
            EXPECT_NE(result.err.find(message), std::string::npos) << c.name << "\n" << result.err;
        EXPECT_EQ(read_file(scratch.path("out.pwg")), "an earlier plot") << c.name;
    }
}

TEST(DriverErrors, PortThatTakesNoBytes) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({page}));
    const Host_Run run = run_host({"plot", file.string(), "--port", "/dev/full"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("plothost: /dev/full: cannot write it: No space left on device; page 1 "
                           "did not reach it whole\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.out.empty()) << run.out;
}

TEST(DriverErrors, DriverThatCannotBeLoaded) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({page}));
    const Host_Run run = run_host({"plot", file.string(), "--output", "out.pwg", "--driver",
                                   scratch.path("none.zdi").string()},
                                  scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("cannot load"), std::string::npos) << run.err;
    EXPECT_FALSE(fs::exists(scratch.path("out.pwg")));
}

// A driver copied without its language folder: the driver's own message,
// which names the resource library of its build, then the places where it
// looked for its own.
TEST(DriverErrors, CopiedDriverNamesWhereItsResourceLibraryWasLookedFor) {
    const struct {
        const char* name;
        std::string file; // of the copy
        std::vector<std::string> arguments;
        std::string stem;
    } cases[] = {
        {"loaded under its own name", VELKO_DRIVER_NAME ".zdi", {"load"}, VELKO_DRIVER_NAME},
        {"plotted under another name", "copy.zdi", {"check", "plot.json", "--driver"}, "copy"},
    };
    const fs::path driver = fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi");
    for (const auto& c : cases) {
        const Scratch scratch;
        scratch.write("plot.json", description({page}));
        fs::create_directory(scratch.path("copy"));
        fs::copy_file(driver, scratch.path("copy") / c.file);
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back("copy/" + c.file);
        const Host_Run run = run_host(arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name;
        EXPECT_EQ(run.err, "[" + c.stem +
                               "] DLL not found: VELKO_LF4xx6xx_en15_64_12Res.dll\n"
                               "plothost: copy/" +
                               c.file +
                               ": cannot load the driver: its start-up failed: no resource "
                               "library at copy/en/" +
                               c.stem + "Res.dll nor at copy/" + c.stem + "Res.dll\n")
            << c.name;
        EXPECT_EQ(run.out, "") << c.name;
    }
}

TEST(DriverErrors, ModuleWithoutTheDriversExports) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({page}));
    // The resource library loads, but exports nothing.
    const fs::path module =
        fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME "Res.dll");
    const Host_Run run =
        run_host({"plot", file.string(), "--output", "out.pwg", "--driver", module.string()},
                 scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find(": cannot load the driver: not a driver module (it lacks the entry "
                           "point that makes its class factory)\n"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(scratch.path("out.pwg")));
}

// An A0 page at 720 dpi in True Color on a machine without 3.2 GB for its
// image: the host's size line first, the driver's error after it.
TEST(DriverErrors, PageImageThatCannotBeAllocatedIsToldWithItsSize) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({a0_page_at_720_dpi}));
    const Preload small_machine(E2E_REFUSE_MAPPINGS_LIBRARY, "E2E_REFUSE_MAPPINGS_FROM",
                                std::to_string(std::size_t{1} << 30));
    const Host_Run run = run_host(
        {"plot", file.string(), "--config", large_roll_configuration, "--output", "out.pwg"},
        scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err, "plothost: memory ran out for the page image of 23683 x 33538 pixels (3.2 "
                       "GB, 3177121816 bytes)\n"
                       "plothost: the driver reported error 102, INTERNAL ERROR - Device "
                       "initialization failure in RASTER_Driver::begin_picture: Image Engine: "
                       "Image is invalid\n");
    EXPECT_FALSE(fs::exists(scratch.path("out.pwg")));
}

} // namespace
