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

TEST(DriverErrors, MissingPrintModuleShowsItsBoxAndFails) {
    const Scratch scratch;
    // A host without the print-module folder beside it.
    fs::create_directories(scratch.path("host"));
    fs::copy_file(host_program(), scratch.path("host") / "plothost");
    const fs::path file = scratch.write("plot.json", description({page}));
    const fs::path driver = fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi");
    const Host_Run result =
        run(scratch.path("host") / "plothost",
            {"plot", file.string(), "--output", "out.pwg", "--driver", driver.string()},
            scratch.folder());
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("[Serious Drafton error] V_PMOD01.DLL has not been installed."),
              std::string::npos)
        << result.err;
    EXPECT_NE(result.err.find("plothost: the driver reported error 102, INTERNAL ERROR - Device "
                              "initialization failure in RASTER_Driver::begin_picture"),
              std::string::npos)
        << result.err;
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
