// The host's command line as a user meets it: help on standard output,
// versions, and usage errors that say what was wrong and where to look.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

// Each help request must exit 0, put usage on stdout starting with the given text, and leave
// stderr empty.
TEST(CommandLine, HelpGoesToStandardOutput) {
    const Scratch scratch;
    const struct {
        std::vector<std::string> arguments;
        const char* starts;
    } cases[] = {
        {{"--help"}, "usage: plothost COMMAND"},
        {{"-h"}, "usage: plothost COMMAND"},
        {{"plot", "--help"}, "usage: plothost plot DESCRIPTION"},
        // Help wins over what else is wrong, and info loads no driver "--help".
        {{"check", "--bogus", "-h"}, "usage: plothost check DESCRIPTION"},
        {{"info", "--help"}, "usage: plothost info [DRIVER]"},
    };
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, scratch.folder());
        // The first argument is enough to tell most cases apart in a failure message.
        EXPECT_EQ(run.exit_code, 0) << c.arguments[0];
        EXPECT_TRUE(run.out.starts_with(c.starts)) << run.out;
        EXPECT_EQ(run.err, "") << c.arguments[0];
    }
}

// Each usage error must exit 2, give exactly the fault line plus a hint naming the matching help,
// and print nothing on stdout.
TEST(CommandLine, UsageErrorsNameTheFaultAndTheHelp) {
    const Scratch scratch;
    const struct {
        std::vector<std::string> arguments;
        const char* err;
    } cases[] = {
        {{"bogus"}, "plothost: unknown command 'bogus'\nTry 'plothost --help'.\n"},
        {{"--bogus"}, "plothost: unknown option '--bogus'\nTry 'plothost --help'.\n"},
        {{"plot", "d.json", "--output=a", "--bogus"},
         "plothost: plot: unknown option '--bogus'\nTry 'plothost plot --help'.\n"},
        {{"info", "a", "b"},
         "plothost: info: unexpected argument 'b'\nTry 'plothost info --help'.\n"},
        {{"plot", "d.json", "--output", "-", "--preview", "look.png"},
         "plothost: plot: --preview reads the pages back from their files; standard output "
         "leaves none to read\nTry 'plothost plot --help'.\n"},
    };
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 2) << c.arguments[0];
        EXPECT_EQ(run.err, c.err);
        EXPECT_EQ(run.out, "");
    }
    // None of the refused command lines may have made any file in the scratch folder.
    EXPECT_TRUE(scratch.files().empty());

    // With no arguments at all, the full usage still appears, but on stderr with exit status 2,
    // unlike an explicit --help.
    const Host_Run bare = run_host({}, scratch.folder());
    EXPECT_EQ(bare.exit_code, 2);
    EXPECT_TRUE(bare.err.starts_with("usage: plothost COMMAND")) << bare.err;
}

TEST(CommandLine, VersionNamesHostAndDriver) {
    const Scratch scratch;
    const Host_Run run = run_host({"--version"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    // Only the major version is checked, so any 1.x host passes.
    EXPECT_TRUE(run.out.starts_with("plothost 1.")) << run.out;
    EXPECT_NE(run.out.find("\nVELKO LF4xx6xx driver 1.00 (file version 1.0.0.0): "),
              std::string::npos)
        << run.out;
    // VELKO_DRIVER_NAME is pasted with ".zdi\n", so the driver line must end with the driver's
    // file name.
    EXPECT_NE(run.out.find(std::string(VELKO_DRIVER_NAME) + ".zdi\n"), std::string::npos);
}

// The driver and its resource library by their paths on this machine.
TEST(CommandLine, LoadNamesTheDriverByItsPath) {
    const Scratch scratch;
    // Weakly_canonical resolves "..", "." and links in the build's output folder. This lets the
    // expected path match the host's resolved path text.
    const fs::path drivers = fs::weakly_canonical(fs::path(VELKO_OUT_DIR) / "drivers");
    const Host_Run load = run_host({"load"}, scratch.folder());
    EXPECT_EQ(load.exit_code, 0) << load.err;
    // VELKO_DRIVER_NAME is joined with ".zdi" and "Res.dll" by literal concatenation, so it must
    // be a string literal. The resource library is expected under drivers/en.
    EXPECT_EQ(load.out, "driver:           " + (drivers / (VELKO_DRIVER_NAME ".zdi")).string() +
                            "\nresource library: " +
                            (drivers / "en" / (VELKO_DRIVER_NAME "Res.dll")).string() + "\n");
}

} // namespace
