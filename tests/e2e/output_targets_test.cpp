// Where a plot goes: files (one per page), a port that stands for the
// printer with the copies spool, a cancel, and the preview of what was
// printed.
#include "host_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace e2e;

std::string strip_page(const std::string& document, const std::string& color,
                       const std::string& more = "") {
    std::string page = small_page("True Color",
                                  R"({"type": "clear"},
        {"type": "triangle_strip", "color": ")" +
                                      color + R"(",
         "points": [[10, 20], [50, 20], [10, 60], [50, 60]]})",
                                  more);
    const std::string name = "small.dwg";
    page.replace(page.find(name), name.size(), document);
    return page;
}

std::vector<int> strip_color(const Page& page) {
    return page.rgb(30, small_top - 40);
}

// A page without fills: few cancel polls while it is drawn.
const std::string dots_page = small_page("True Color", R"({"type": "clear"},
    {"type": "dots", "color": "#000000", "points": [[5, 5]]})");

const std::vector<int> red{255, 0, 0};
const std::vector<int> blue{0, 0, 255};

TEST(OutputTargets, EveryPageOfAPlotToAFileGetsItsOwnFile) {
    const Scratch scratch;
    const fs::path file = scratch.write(
        "plot.json", description({strip_page("one.dwg", "#FF0000"),
                                  strip_page("two.dwg", "#0000FF", R"("copies": 3,)")}));
    const Host_Run run =
        run_host({"plot", file.string(), "--output", "site.pwg"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<std::string> expected{"plot.json", "site-1.pwg", "site-2.pwg"};
    EXPECT_EQ(scratch.files(), expected);
    const std::vector<Page> first = decode_pages(scratch.path("site-1.pwg"));
    const std::vector<Page> second = decode_pages(scratch.path("site-2.pwg"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u) << "a plot to a file holds one copy";
    EXPECT_EQ(strip_color(first[0]), red);
    EXPECT_EQ(strip_color(second[0]), blue);
    EXPECT_NE(run.out.find("page 1 (C:\\plots\\one.dwg): " + scratch.path("site-1.pwg").string()),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.err.find("/pages/1 asks for 3 copies; a plot to a file holds one"),
              std::string::npos)
        << run.err;
}

TEST(OutputTargets, PortKeepsEveryPageAndReplaysCopiesFromTheSpool) {
    const Scratch scratch;
    fs::create_directories(scratch.path("spool"));
    const fs::path file =
        scratch.write("plot.json", description({strip_page("one.dwg", "#FF0000", R"("copies": 2,)"),
                                                strip_page("two.dwg", "#0000FF")}));
    const Host_Run run =
        run_host({"plot", file.string(), "--port", "lp0", "--spool", "spool"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<Page> pages = decode_pages(scratch.path("lp0"));
    ASSERT_EQ(pages.size(), 3u) << "two copies of the first page, then the second";
    EXPECT_EQ(strip_color(pages[0]), red);
    EXPECT_EQ(pages[1].pixels, pages[0].pixels);
    EXPECT_EQ(strip_color(pages[2]), blue);
    EXPECT_TRUE(fs::exists(scratch.path("spool") / "velko.cpy"));
    EXPECT_NE(run.out.find("sent to the port " + scratch.path("lp0").string()), std::string::npos)
        << run.out;
}

// "-" is standard output: the pages a port receives, joined into one PWG
// Raster stream that libcups' own reader reads to its last page, as a
// filter of a printing system does; the results on standard error.
TEST(OutputTargets, DashIsStandardOutputTakingThePagesAsOneStream) {
    const Scratch scratch;
    const fs::path file =
        scratch.write("plot.json", description({strip_page("one.dwg", "#FF0000", R"("copies": 2,)"),
                                                strip_page("two.dwg", "#0000FF")}));
    ASSERT_EQ(run_host({"plot", file.string(), "--port", "lp0"}, scratch.folder()).exit_code, 0);
    const Host_Run run = run_host({"plot", file.string(), "--output", "-"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<Page> port = decode_pages(scratch.path("lp0"));
    const std::vector<Page> read = pages_of_one_stream(run.out);
    ASSERT_EQ(port.size(), 3u) << "two copies of the first page, then the second";
    ASSERT_EQ(read.size(), port.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(std::memcmp(&read[i].header, &port[i].header, sizeof read[i].header), 0) << i;
        EXPECT_EQ(read[i].pixels, port[i].pixels) << i;
    }
    EXPECT_EQ(run.out.size(), read_file(scratch.path("lp0")).size() - 2 * 4)
        << "the port's bytes but the two later sync words";
    EXPECT_NE(run.err.find("two.dwg): sent to standard output\n  paper "), std::string::npos)
        << run.err;
    EXPECT_FALSE(fs::exists(scratch.path("-")));
}

// Binary data would only garble a terminal: refused before anything is
// sent, with a hint.
TEST(OutputTargets, StandardOutputThatIsATerminalIsRefused) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({dots_page}));
    ASSERT_EQ(run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder()).exit_code,
              0);
    const struct {
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {{"plot", file.string(), "--output", "-"},
         "plothost: standard output: will not write the pages to it: it is a terminal (redirect "
         "it to a file or pipe it to a program)"},
        {{"preview", "out.pwg", "-"},
         "plothost: standard output: will not write a PNG to it: it is a terminal (redirect it "
         "to a file or pipe it to a program)"},
        {{"plot", file.string(), "--output", "again.pwg", "--preview", "-"},
         "plothost: standard output: will not write a PNG to it: it is a terminal (redirect it "
         "to a file or pipe it to a program)"},
    };
    const std::vector<std::string> files = scratch.files();
    for (const auto& c : cases) {
        const Host_Run run = run_host_on_terminal(c.arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.arguments[0] << "\n" << run.out;
        EXPECT_EQ(terminal_lines(run.out), std::vector<std::string>{c.line}) << run.out;
        EXPECT_EQ(scratch.files(), files);
    }
}

// "-" as the PNG of preview is standard output; the result line goes to
// standard error.
TEST(OutputTargets, PreviewToStandardOutput) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({dots_page}));
    ASSERT_EQ(run_host({"plot", file.string(), "--output", "out.pwg", "--preview", "look.png"},
                       scratch.folder())
                  .exit_code,
              0);
    const Host_Run run = run_host({"preview", "out.pwg", "-"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, read_file(scratch.path("look.png")));
    EXPECT_EQ(run.err, "preview (1 page): standard output\n");
    EXPECT_FALSE(fs::exists(scratch.path("-")));
}

// A cancelled page leaves nothing of itself under the output name: what
// the file held before stays, and the host says which page was cancelled.
TEST(OutputTargets, CancelLeavesTheOutputAsItWas) {
    const struct {
        const char* name;
        const char* poll;
    } cases[] = {
        // The first polls come while the page is drawn: the page image is
        // dropped and nothing is sent.
        {"while drawing", "1"},
        // Late in the rows of a page without fills: the job is ended, a
        // well-formed but partial page.
        {"while sending rows", "120"},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file = scratch.write("plot.json", description({dots_page, dots_page}));
        scratch.write("out-1.pwg", "an earlier plot");
        const Host_Run run =
            run_host({"plot", file.string(), "--output", "out.pwg", "--cancel-at-poll", c.poll},
                     scratch.folder());
        EXPECT_EQ(run.exit_code, 130) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find("plothost: page 1 was cancelled; nothing of it was written to " +
                               scratch.path("out-1.pwg").string()),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_EQ(read_file(scratch.path("out-1.pwg")), "an earlier plot") << c.name;
        const std::vector<std::string> left{"out-1.pwg", "plot.json"};
        EXPECT_EQ(scratch.files(), left) << c.name << ": no partial page, no second page";
    }
}

// On a port file the pages kept before the cancel stay; the cancelled one
// does not reach it.
TEST(OutputTargets, CancelAtTheSecondPageKeepsTheFirstOnThePort) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({dots_page, dots_page}));
    scratch.write("lp0", "data of an earlier plot");
    // Past the first page's polls (a few while drawing, one per row), in
    // the second page's rows.
    const Host_Run run = run_host(
        {"plot", file.string(), "--port", "lp0", "--cancel-at-poll", "220"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 130) << run.err;
    EXPECT_NE(run.err.find("plothost: page 2 was cancelled; nothing of it was written to " +
                           scratch.path("lp0").string()),
              std::string::npos)
        << run.err;
    EXPECT_EQ(decode_pages(scratch.path("lp0")).size(), 1u);
    const std::vector<std::string> left{"lp0", "plot.json"};
    EXPECT_EQ(scratch.files(), left);
}

// A page that fails after its output opened leaves the output file, and a
// port file's earlier data, as they were: the page is written beside them
// and put in place only when it ended well.
TEST(OutputTargets, FailedPageLeavesTheEarlierOutputAsItWas) {
    const struct {
        const char* name;
        const char* option; // --output or --port
    } cases[] = {
        {"output file", "--output"},
        {"port file", "--port"},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file = scratch.write("plot.json", description({dots_page}));
        scratch.write("target", "an earlier plot");
        // Files may not grow past 1 KiB: the page's printer data does not fit.
        const fs::path limited =
            scratch.write("limited.sh", "#!/bin/sh\nulimit -f 2\ntrap '' XFSZ\nexec '" +
                                            host_program().string() + "' \"$@\"\n");
        fs::permissions(limited, fs::perms::owner_all);
        const Host_Run run =
            e2e::run(limited, {"plot", file.string(), c.option, "target"}, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find("/target: cannot write it: File too large; page 1 was not kept\n"),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_EQ(read_file(scratch.path("target")), "an earlier plot") << c.name;
        const std::vector<std::string> left{"limited.sh", "plot.json", "target"};
        EXPECT_EQ(scratch.files(), left) << c.name << ": nothing staged is left behind";
    }
}

// A page and a preview renamed into a folder that cannot be synced after it
// are written: the plot warns that they may not survive a power loss, and
// ends well.
TEST(OutputTargets, PageAndPreviewInAFolderThatCannotBeSyncedAreWritten) {
    for (const Folder_Sync_Fault& fault : folder_sync_faults("pages")) {
        const Scratch scratch;
        fs::create_directory(scratch.path("pages"));
        const fs::path file = scratch.write("plot.json", description({dots_page}));
        const Preload preload(E2E_FAIL_WRITES_LIBRARY, fault.variables);
        const Host_Run run =
            run_host({"plot", file.string(), "--output", "pages/o.pwg", "--preview", "pages/o.png"},
                     scratch.folder());
        EXPECT_EQ(run.exit_code, 0) << fault.name << "\n" << run.err;
        for (const char* written : {"pages/o.pwg", "pages/o.png"})
            EXPECT_NE(run.err.find(std::string("plothost: warning: ") + written +
                                   ": written, but its folder could not be synced (" +
                                   fault.reason + "): the change may not survive a power loss"),
                      std::string::npos)
                << fault.name << "\n"
                << run.err;
        EXPECT_EQ(decode_pages(scratch.path("pages/o.pwg")).size(), 1u) << fault.name;
        EXPECT_GT(read_png(scratch.path("pages/o.png")).width, 0) << fault.name;
    }
}

const std::string blank_page = R"({"document": "C:\\plots\\blank.dwg", "primitives": []})";
const char* const blank_lines = "\n  no paper: the page sent no printer data\n";

// A page without drawing sends no printer data: it makes no page file,
// adds nothing to a port (which begins afresh at the first page that sends
// anything), is left out of the preview with a note, and the plot
// succeeds.
TEST(OutputTargets, BlankPageSendsNothing) {
    const std::string red_page = strip_page("one.dwg", "#FF0000");
    const std::string blue_page = strip_page("two.dwg", "#0000FF");
    const struct {
        const char* name;
        std::vector<std::string> pages;
        std::vector<std::string> target;
        const char* nothing; // what the blank page's line says of it
        const char* blank_file;
        std::vector<std::string> outputs;
        std::string left_out;
    } cases[] = {
        {"files",
         {red_page, blank_page, blue_page},
         {"--output", "out.pwg"},
         "nothing written to ",
         "out-2.pwg",
         {"out-1.pwg", "out-3.pwg"},
         "page 2"},
        {"port file",
         {blank_page, red_page, blue_page},
         {"--port", "lp0"},
         "nothing sent to the port ",
         "lp0",
         {"lp0"},
         "page 1"},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        scratch.write("lp0", "an earlier plot");
        const fs::path file = scratch.write("plot.json", description(c.pages));
        std::vector<std::string> arguments{"plot", file.string(), "--preview", "look.png"};
        arguments.insert(arguments.end(), c.target.begin(), c.target.end());
        const Host_Run run = run_host(arguments, scratch.folder());
        ASSERT_EQ(run.exit_code, 0) << c.name << "\n" << run.err;
        std::vector<std::vector<int>> colors;
        for (const std::string& output : c.outputs)
            for (const Page& page : decode_pages(scratch.path(output)))
                colors.push_back(strip_color(page));
        EXPECT_EQ(colors, (std::vector<std::vector<int>>{red, blue})) << c.name;
        EXPECT_FALSE(fs::exists(scratch.path("out-2.pwg"))) << c.name;
        EXPECT_NE(run.out.find("(C:\\plots\\blank.dwg): " + std::string(c.nothing) +
                               scratch.path(c.blank_file).string() + blank_lines),
                  std::string::npos)
            << c.name << "\n"
            << run.out;
        EXPECT_NE(run.out.find("preview (2 pages): " + scratch.path("look.png").string() +
                               "\n  left out: " + c.left_out + ", which sent no printer data\n"),
                  std::string::npos)
            << c.name << "\n"
            << run.out;
    }
}

TEST(OutputTargets, BlankPageAddsNothingToStandardOutput) {
    const Scratch scratch;
    const auto plot = [&](const std::vector<std::string>& pages) {
        const fs::path file = scratch.write("plot.json", description(pages));
        return run_host({"plot", file.string(), "--output", "-"}, scratch.folder());
    };
    const std::string red_page = strip_page("one.dwg", "#FF0000");
    const Host_Run sent = plot({red_page, blank_page, red_page});
    ASSERT_EQ(sent.exit_code, 0) << sent.err;
    EXPECT_NE(
        sent.err.find("blank.dwg): nothing sent to standard output" + std::string(blank_lines)),
        std::string::npos)
        << sent.err;
    const Host_Run without = plot({red_page, red_page});
    ASSERT_EQ(without.exit_code, 0) << without.err;
    EXPECT_EQ(sent.out, without.out);
}

TEST(OutputTargets, PlotOfBlankPagesMakesNoPreview) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({blank_page, blank_page}));
    const Host_Run run = run_host(
        {"plot", file.string(), "--output", "out.pwg", "--preview", "look.png"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(scratch.files(), std::vector<std::string>{"plot.json"});
    EXPECT_NE(run.out.find("preview: none, as no page sent printer data; " +
                           scratch.path("look.png").string() + " is as it was\n"),
              std::string::npos)
        << run.out;
}

// SIGTERM (a spooler's cancel) and SIGHUP end a plot as Ctrl-C does: the
// page being written is dropped, its staged file with it, what came before
// it stays, the status is 128 + the signal, and the host says so.
TEST(OutputTargets, TerminateAndHangUpCancelThePageBeingWritten) {
    const struct {
        const char* name;
        int signal;
        const char* signal_name;
        const char* option; // --output or --port
        const char* staged; // in the path of the page's staged file
        int page;
        const char* dropped; // the file the page was for
        std::vector<std::string> left;
    } cases[] = {
        {"SIGTERM in the second page to files",
         SIGTERM,
         "SIGTERM",
         "--output",
         "/.out-2.pwg.~",
         2,
         "out-2.pwg",
         {"out-1.pwg", "plot.json"}},
        {"SIGHUP in the first page to a port file",
         SIGHUP,
         "SIGHUP",
         "--port",
         "/.lp0.~",
         1,
         "lp0",
         {"lp0", "plot.json"}},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file = scratch.write(
            "plot.json",
            description({strip_page("one.dwg", "#FF0000"), strip_page("two.dwg", "#0000FF")}));
        scratch.write("lp0", "data of an earlier plot");
        const std::string target = c.option == std::string("--port") ? "lp0" : "out.pwg";
        const Preload signalled(E2E_FAIL_WRITES_LIBRARY,
                                Preload::Variables{{"E2E_SIGNAL_AT_WRITE_TO", c.staged},
                                                   {"E2E_SIGNAL", std::to_string(c.signal)}});
        const Host_Run run = run_host({"plot", file.string(), c.option, target}, scratch.folder());
        EXPECT_EQ(run.exit_code, 128 + c.signal) << c.name << "\n" << run.err;
        EXPECT_NE(run.err.find("plothost: page " + std::to_string(c.page) + " was cancelled by " +
                               c.signal_name + "; nothing of it was written to " +
                               scratch.path(c.dropped).string() + "\n"),
                  std::string::npos)
            << c.name << "\n"
            << run.err;
        std::vector<std::string> left = c.left;
        if (c.option != std::string("--port"))
            left.insert(left.begin(), "lp0");
        EXPECT_EQ(scratch.files(), left) << c.name << ": nothing staged is left behind";
        EXPECT_EQ(read_file(scratch.path("lp0")), "data of an earlier plot") << c.name;
        if (c.page == 2) {
            EXPECT_EQ(strip_color(decode_pages(scratch.path("out-1.pwg")).at(0)), red) << c.name;
        }
    }
}

// While one plot holds a port (held in its first write to it until the
// second has ended), a second plot to the same port is refused at once,
// naming the port and the first one's process, and sends nothing; the first
// loses nothing.
TEST(OutputTargets, SecondPlotToAHeldPortIsRefusedAtOnce) {
    const struct {
        const char* name;
        bool fifo;
        const char* written; // in the path the first plot writes to
    } cases[] = {
        {"a file that stands for the port", false, "/.lp0.~"},
        {"a FIFO", true, "/lp0"},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file = scratch.write(
            "plot.json",
            description({strip_page("one.dwg", "#FF0000"), strip_page("two.dwg", "#0000FF")}));
        const fs::path port = scratch.path("lp0");
        std::string received;
        std::thread reader;
        if (c.fifo) {
            ASSERT_EQ(::mkfifo(port.c_str(), 0600), 0);
            reader = std::thread([&] { received = read_file(port); });
        }
        auto held = std::make_optional<Preload>(
            E2E_FAIL_WRITES_LIBRARY,
            Preload::Variables{{"E2E_HOLD_WRITE_TO", c.written},
                               {"E2E_HELD_AT", scratch.path("held").string()},
                               {"E2E_HOLD_UNTIL", scratch.path("release").string()}});
        Host_Run first;
        std::thread first_run([&] {
            first = run_host({"plot", file.string(), "--port", "lp0"}, scratch.folder());
        });
        for (int wait = 0; wait < 3000 && read_file(scratch.path("held")).empty(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        held.reset();
        const std::string first_process = read_file(scratch.path("held"));
        const Host_Run second =
            first_process.empty()
                ? Host_Run{}
                : run_host({"plot", file.string(), "--port", "lp0"}, scratch.folder());
        scratch.write("release", "");
        first_run.join();
        if (c.fifo) {
            // Lets a reader still waiting for a writer go.
            const int writer = ::open(port.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0)
                ::close(writer);
            reader.join();
        }
        ASSERT_FALSE(first_process.empty()) << c.name << ": the first plot was never held\n"
                                            << first.err;
        EXPECT_EQ(second.exit_code, 1) << c.name;
        EXPECT_EQ(second.err, "plothost: the port lp0 is in use by another plot (process " +
                                  first_process +
                                  "); nothing was changed: try again once it has ended\n")
            << c.name;
        EXPECT_EQ(second.out, "") << c.name << ": no page was plotted";
        EXPECT_EQ(first.exit_code, 0) << c.name << "\n" << first.err;
        if (c.fifo)
            scratch.write("received", received);
        const std::vector<Page> pages = decode_pages(scratch.path(c.fifo ? "received" : "lp0"));
        ASSERT_EQ(pages.size(), 2u) << c.name;
        EXPECT_EQ(strip_color(pages[0]), red) << c.name;
        EXPECT_EQ(strip_color(pages[1]), blue) << c.name;
        if (!c.fifo) {
            EXPECT_EQ(scratch.files(),
                      (std::vector<std::string>{"held", "lp0", "plot.json", "release"}))
                << c.name << ": no lock file or staged file is left";
        }
    }
}

// A port file on a full disk: the page whose staged copy of the port's
// earlier pages does not fit is told with the system's reason beside the
// driver's records, and the pages kept stay.
TEST(OutputTargets, FullDiskAtAPortFileIsToldWithTheSystemsReason) {
    const Scratch scratch;
    const fs::path one = scratch.write("one.json", description({strip_page("one.dwg", "#FF0000")}));
    ASSERT_EQ(run_host({"plot", one.string(), "--port", "first-page"}, scratch.folder()).exit_code,
              0);
    const std::size_t page_bytes = read_file(scratch.path("first-page")).size();
    const fs::path file = scratch.write(
        "plot.json",
        description({strip_page("one.dwg", "#FF0000"), strip_page("two.dwg", "#0000FF")}));
    const Preload full_disk(
        E2E_FAIL_WRITES_LIBRARY,
        Preload::Variables{{"E2E_FAIL_WRITES_TO", "/.lp0.~"},
                           {"E2E_FREE_BYTES", std::to_string(page_bytes * 3 / 2)}});
    const Host_Run run = run_host({"plot", file.string(), "--port", "lp0"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("plothost: reported error 105 in ZT_Plotter_IO::open: lp0\n"),
              std::string::npos)
        << run.err;
    EXPECT_TRUE(run.err.ends_with("plothost: " + scratch.path("lp0").string() +
                                  ": cannot write it: No space left on device; page 2 was not "
                                  "kept\n"))
        << run.err;
    EXPECT_EQ(read_file(scratch.path("lp0")), read_file(scratch.path("first-page")))
        << "the first page stays";
}

TEST(OutputTargets, PreviewShowsEveryPageAtTheWidthAsked) {
    const Scratch scratch;
    const fs::path file = scratch.write(
        "plot.json",
        description({strip_page("one.dwg", "#FF0000"), strip_page("two.dwg", "#0000FF")}));
    const Host_Run run = run_host({"plot", file.string(), "--output", "out.pwg", "--preview",
                                   "look.png", "--preview-width", "99"},
                                  scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("preview (2 pages): " + scratch.path("look.png").string()),
              std::string::npos)
        << run.out;
    const Png png = read_png(scratch.path("look.png"));
    ASSERT_EQ(png.width, 99);
    const std::vector<Page> page = decode_pages(scratch.path("out-1.pwg"));
    ASSERT_EQ(page.size(), 1u);
    // The page scaled by 99 / width, twice, with a gap of 8 rows.
    const int page_height = (page[0].height() * 99 + page[0].width() / 2) / page[0].width();
    EXPECT_EQ(png.height, 2 * page_height + 8);
    const auto at = [&](int x, int y) {
        const std::size_t i = (static_cast<std::size_t>(y) * png.width + x) * 3;
        return std::vector<int>{png.rgb[i], png.rgb[i + 1], png.rgb[i + 2]};
    };
    const int strip_x = 30 * 99 / page[0].width();
    const int strip_y = (small_top - 40) * page_height / page[0].height();
    EXPECT_EQ(at(strip_x, strip_y), red);
    EXPECT_EQ(at(strip_x, page_height + 8 + strip_y), blue);
    EXPECT_EQ(at(strip_x, page_height + 2), (std::vector<int>{128, 128, 128})) << "the gap";

    const Host_Run again =
        run_host({"preview", "out-2.pwg", "again.png", "--width", "10"}, scratch.folder());
    ASSERT_EQ(again.exit_code, 0) << again.err;
    EXPECT_EQ(read_png(scratch.path("again.png")).width, 10);
    const Host_Run not_pwg = run_host({"preview", "plot.json", "bad.png"}, scratch.folder());
    EXPECT_EQ(not_pwg.exit_code, 1);
    EXPECT_NE(not_pwg.err.find("not PWG Raster output"), std::string::npos) << not_pwg.err;
    EXPECT_FALSE(fs::exists(scratch.path("bad.png")));
}

} // namespace
