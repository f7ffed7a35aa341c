// Failures the driver reports while plotting: the error record's headline
// from the resource library, its function name and detail, message boxes
// shown on the terminal, and a non-zero exit status.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

const std::string page = small_page("True Color", R"({"type": "clear"})");

TEST(DriverErrors, OutputThatCannotBeOpened) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({page}));
    const Host_Run run = run_host(
        {"plot", file.string(), "--output", (scratch.path("missing") / "out.pwg").string()},
        scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("plothost: the driver reported error 104, Image Engine File Writer "
                           "DLL load failure in RASTER_Driver::end_picture: m_plotter_io"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("reported error 105 in ZT_Plotter_IO::open"), std::string::npos)
        << run.err;
}

TEST(DriverErrors, MissingOrTruncatedPrintModuleShowsItsBoxAndFails) {
    const fs::path installed = fs::path(VELKO_HOST_DIR) / "drv" / "V_PMOD01.DLL";
    const struct {
        const char* name;
        std::uintmax_t bytes; // of the print module kept; 0: no print-module folder
    } cases[] = {
        {"missing", 0},
        // Cut after its first page, inside its code: mapped as it is, it
        // would end the host with SIGBUS.
        {"truncated", 4096},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        fs::create_directories(scratch.path("host"));
        fs::copy_file(host_program(), scratch.path("host") / "plothost");
        if (c.bytes > 0) {
            fs::copy(installed.parent_path(), scratch.path("host") / "drv");
            fs::resize_file(scratch.path("host") / "drv" / "V_PMOD01.DLL", c.bytes);
        }
        const fs::path file = scratch.write("plot.json", description({page}));
        const fs::path driver = fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi");
        const Host_Run result =
            run(scratch.path("host") / "plothost",
                {"plot", file.string(), "--output", "out.pwg", "--driver", driver.string()},
                scratch.folder());
        EXPECT_EQ(result.exit_code, 1) << c.name;
        EXPECT_NE(result.err.find("[Serious Drafton error] V_PMOD01.DLL has not been installed."),
                  std::string::npos)
            << c.name << "\n"
            << result.err;
        EXPECT_NE(result.err.find("plothost: the driver reported error 102, INTERNAL ERROR - "
                                  "Device initialization failure in RASTER_Driver::begin_picture"),
                  std::string::npos)
            << c.name << "\n"
            << result.err;
    }
}

TEST(DriverErrors, PortThatTakesNoBytes) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({page}));
    const Host_Run run = run_host({"plot", file.string(), "--port", "/dev/full"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_NE(run.err.find("plothost: writing to /dev/full failed: it took fewer bytes than were "
                           "sent"),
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

} // namespace
