// FIFOs and devices where the host expects files: never read and never
// waited on for ever. Every run is bounded, so that a host that blocks
// fails the test instead of holding it.
#include "host_run.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

// The duration given to timeout, which kills the host after this many seconds.
constexpr const char* run_limit = "30"; // seconds

const std::string page = small_page("True Color", R"({"type": "clear"},
    {"type": "dots", "color": "#000000", "points": [[5, 5]]})");

// The host runs under /usr/bin/timeout. When time runs out, timeout exits with its own status,
// 124, so a host that blocks fails the exit-code checks instead of hanging the test.
Host_Run run_bounded(const std::vector<std::string>& arguments, const fs::path& folder) {
    std::vector<std::string> command{run_limit, host_program().string()};
    command.insert(command.end(), arguments.begin(), arguments.end());
    return run("/usr/bin/timeout", command, folder);
}

TEST(SpecialFiles, FifosWhereFilesAreExpectedAreRefused) {
    const struct {
        const char* name;
        std::vector<std::string> arguments; // "fifo" names the FIFO
        std::string message;
    } cases[] = {
        {"plot description",
         {"plot", "fifo", "--output", "out.pwg"},
         "plothost: fifo: cannot read it: it is not a regular file (a FIFO or a device)"},
        {"plotter configuration",
         {"check", "plot.json", "--config", "fifo"},
         "plothost: fifo: cannot read it: it is not a regular file (a FIFO or a device)"},
        {"PNG image",
         {"check", "image.json"},
         "/pages/0/primitives/0/png: cannot use ./fifo: the image file is not a regular file"},
        {"output file",
         {"plot", "plot.json", "--output", "fifo"},
         "plothost: fifo: cannot write it: it is a FIFO, not a regular file (--port writes to a "
         "device)\n"},
        {"preview of a plot",
         {"plot", "plot.json", "--output", "out.pwg", "--preview", "fifo"},
         "plothost: fifo: cannot write it: it is a FIFO, not a regular file\n"},
        {"preview PNG",
         {"preview", "plot.json", "fifo"},
         "plothost: fifo: cannot write it: it is a FIFO, not a regular file\n"},
        {"printer output to preview",
         {"preview", "fifo", "look.png"},
         "plothost: fifo: cannot read it: it is not a regular file"},
    };
    // Each case gets a fresh folder and FIFO. Both descriptions are written every time because the
    // cases use one or the other.
    for (const auto& c : cases) {
        const Scratch scratch;
        ASSERT_EQ(mkfifo(scratch.path("fifo").c_str(), 0600), 0);
        scratch.write("plot.json", description({page}));
        // The image's png names the FIFO, which the host reports as ./fifo.
        scratch.write("image.json",
                      description({small_page("True Color", R"({"type": "image", "at": [1, 100],
                                                         "png": "fifo"})")}));
        const Host_Run run = run_bounded(c.arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        // Searched for rather than compared. The trailing newline in some messages makes sure
        // nothing follows on that line.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\n" << run.err;
    }
}

// The driver's own description file: its usual error, at once.
TEST(SpecialFiles, DescriptionFileThatIsAFifoFailsTheDriver) {
    const Scratch scratch;
    // Copies the built driver and its resource library into the scratch folder, then puts a FIFO
    // where its .DRC file would be, so the driver's own start-up read of it fails.
    const fs::path drivers = fs::path(VELKO_OUT_DIR) / "drivers";
    const std::string name = VELKO_DRIVER_NAME;
    fs::create_directories(scratch.path("drivers") / "en");
    fs::copy_file(drivers / (name + ".zdi"), scratch.path("drivers") / (name + ".zdi"));
    fs::copy_file(drivers / "en" / (name + "Res.dll"),
                  scratch.path("drivers") / "en" / (name + "Res.dll"));
    ASSERT_EQ(mkfifo((scratch.path("drivers") / "en" / (name + ".DRC")).c_str(), 0600), 0);
    const Host_Run run = run_bounded({"info", (scratch.path("drivers") / (name + ".zdi")).string()},
                                     scratch.folder());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("error 103, INTERNAL ERROR - Driver initialization failure in "
                           "ZT_RASTER_Plotter_Definition::initMetaCaps: DRC File"),
              std::string::npos)
        << run.err;
}

TEST(SpecialFiles, PortThatIsAFifoIsWaitedForAWhile) {
    const Scratch scratch;
    ASSERT_EQ(mkfifo(scratch.path("lp0").c_str(), 0600), 0);
    const fs::path file = scratch.write("plot.json", description({page, page}));

    // The host gives up on a reader after 5 seconds. The 15-second bound leaves slack yet stays
    // under the 30-second timeout.
    const auto started = std::chrono::steady_clock::now();
    const Host_Run alone = run_bounded({"plot", file.string(), "--port", "lp0"}, scratch.folder());
    EXPECT_EQ(alone.exit_code, 1) << alone.err;
    EXPECT_NE(alone.err.find("plothost: the port lp0 is a FIFO that no reader opened within 5 "
                             "seconds"),
              std::string::npos)
        << alone.err;
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(15));

    // With a reader, both pages arrive as one stream. The reader holds the
    // FIFO open for reading and writing, so it never waits on its own.
    const int reader = ::open(scratch.path("lp0").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::atomic<bool> host_done{false};
    std::future<std::string> received = std::async(std::launch::async, [&] {
        std::string bytes;
        char chunk[4096];
        for (;;) {
            // The flag is read before draining. Once it is seen true, the host had already exited,
            // so the drain that follows takes everything it wrote.
            const bool last = host_done.load();
            ssize_t got = 0;
            // Stops on -1 when the FIFO is empty; 0, end of file, cannot come while this
            // descriptor holds the write end.
            while ((got = ::read(reader, chunk, sizeof chunk)) > 0)
                bytes.append(chunk, static_cast<std::size_t>(got));
            if (last)
                return bytes;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    const Host_Run read = run_bounded({"plot", file.string(), "--port", "lp0"}, scratch.folder());
    // Set only after run_bounded returns, when the host has exited.
    host_done = true;
    const std::string bytes = received.get();
    ::close(reader);
    ASSERT_EQ(read.exit_code, 0) << read.err;
    scratch.write("received.pwg", bytes);
    // The two pages arrive as one stream, which decodes to two pages.
    EXPECT_EQ(decode_pages(scratch.path("received.pwg")).size(), 2u);
}

} // namespace
