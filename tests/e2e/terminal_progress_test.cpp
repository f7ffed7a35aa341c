// The progress line on a terminal: the copy being sent while copies are
// replayed, the page's lines as its header counts them, and gone before a
// result line is printed.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

TEST(TerminalProgress, ShowsCopiesAndLinesAndLeavesOnlyResults) {
    const Scratch scratch;
    const std::string dot = R"({"type": "dots", "color": "#000000", "points": [[10, 10]]})";
    scratch.write("plot.json", description({small_page("True Color", dot, R"("copies": 3,)"),
                                            small_page("True Color", dot)}));
    const std::vector<std::string> arguments = {"plot", "plot.json", "--port", "port.prn"};
    const Host_Run plain = run_host(arguments, scratch.folder());
    ASSERT_EQ(plain.exit_code, 0) << plain.err;
    const std::vector<Page> pages = decode_pages(scratch.path("port.prn"));
    ASSERT_EQ(pages.size(), 4u);

    const Host_Run terminal = run_host_on_terminal(arguments, scratch.folder());
    ASSERT_EQ(terminal.exit_code, 0) << terminal.out;
    // What stays on the screen is what a plot without a terminal prints.
    EXPECT_EQ(terminal_lines(terminal.out), terminal_lines(plain.out)) << terminal.out;
    const std::string lines = std::to_string(pages[3].height());
    const std::vector<std::string> shown = {"page 1 of 2: copy 2 of 3", "page 1 of 2: copy 3 of 3",
                                            "page 2 of 2: lines " + lines + " of " + lines};
    for (const std::string& text : shown)
        EXPECT_NE(terminal.out.find(text), std::string::npos) << text << "\n" << terminal.out;
    EXPECT_EQ(terminal.out.find("rows"), std::string::npos) << terminal.out;
}

} // namespace
