// Files the host cannot use: each refused at once with exit status 1 and
// one line "plothost: FILE: what failed: reason", and nothing written.
#include "host_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace {

using namespace e2e;

// One small page: a clear followed by a single black dot. The one-page and two-page descriptions
// below are built from it, and only the plot run that makes a.pwg needs it to succeed.
const std::string page = small_page("True Color", R"({"type": "clear"},
    {"type": "dots", "color": "#000000", "points": [[5, 5]]})");

// What the error lines are, the driver's progress aside.
std::string error_lines(const std::string& err) {
    // Keeps only the lines that begin "plothost: ", each ending in a newline, in their order. For
    // example, "step 1\nplothost: a: b\n" gives "plothost: a: b\n".
    std::string lines;
    std::size_t start = 0;
    while (start < err.size()) {
        // find returns npos on a last line with no newline. min turns that into err.size(), so
        // such a line is still kept and gets a newline added.
        const std::size_t end = std::min(err.find('\n', start), err.size());
        const std::string line = err.substr(start, end - start);
        if (line.starts_with("plothost: "))
            lines += line + "\n";
        // Steps past the newline. After a last line with no newline, start becomes err.size() + 1,
        // which also ends the loop.
        start = end + 1;
    }
    return lines;
}

TEST(BadInputs, AreRefusedWithTheFileAndTheSystemsReason) {
    const Scratch scratch;
    // Two descriptions are needed. The "several pages" cases need the two-page one, because only a
    // run of several pages makes files beside the output name.
    const std::string plot = scratch.write("plot.json", description({page})).string();
    const std::string plots = scratch.write("plots.json", description({page, page})).string();
    // A.pwg must really be printer output before it is copied. The "preview over printer output"
    // case relies on b.pwg holding bytes that are not a PNG.
    ASSERT_EQ(run_host({"plot", plot, "--output", "a.pwg"}, scratch.folder()).exit_code, 0);
    fs::copy_file(scratch.path("a.pwg"), scratch.path("b.pwg"));
    // Notes.txt is reused in several roles. It is a driver that is no module, a folder in the
    // middle of a path (Not a directory), a spool folder and a pictures folder.
    scratch.write("notes.txt", "not a module\n");
    fs::create_directory(scratch.path("sub"));
    // The FIFO is used only by the several-pages case. Mode 0600 limits it to the test's own user;
    // setup fails at once if it cannot be made.
    ASSERT_EQ(mkfifo(scratch.path("fifo").c_str(), 0600), 0);
    const std::string notes = scratch.path("notes.txt").string();
    // Missing.zdi is never created, so loading it gives the system's No such file or directory.
    const std::string missing = scratch.path("missing.zdi").string();
    // Each case has a name, reported on failure, the host's arguments, and the exact error line
    // stderr must hold after the driver's progress is filtered out.
    const struct {
        const char* name;
        std::vector<std::string> arguments;
        std::string line;
    } cases[] = {
        {"missing description",
         {"plot", "none.json", "--output", "out.pwg"},
         "plothost: none.json: cannot read it: No such file or directory\n"},
        {"description that is a folder",
         {"check", "sub"},
         "plothost: sub: cannot read it: Is a directory\n"},
        {"missing script",
         {"configure", "my.json", "--script", "none.json"},
         "plothost: none.json: cannot read it: No such file or directory\n"},
        {"text as the driver, loaded",
         {"load", notes},
         "plothost: " + notes +
             ": cannot load the driver: not a driver module (not a complete shared object)\n"},
        {"text as the driver, described",
         {"info", notes},
         "plothost: " + notes +
             ": cannot load the driver: not a driver module (not a complete shared object)\n"},
        {"missing driver",
         {"check", plot, "--driver", missing},
         "plothost: " + missing + ": cannot load the driver: No such file or directory\n"},
        {"driver that is a folder",
         {"load", scratch.path("sub").string()},
         "plothost: " + scratch.path("sub").string() +
             ": cannot load the driver: Is a directory\n"},
        {"driver that is a folder, by a bare name",
         {"load", "sub"},
         "plothost: sub: cannot load the driver: Is a directory\n"},
        {"driver that is a folder, described",
         {"info", "sub"},
         "plothost: sub: cannot load the driver: Is a directory\n"},
        {"driver that is a folder, plotted with",
         {"check", plot, "--driver", "sub"},
         "plothost: sub: cannot load the driver: Is a directory\n"},
        {"output in a missing folder",
         {"plot", plot, "--output", "none/out.pwg"},
         "plothost: none/out.pwg: cannot write it: No such file or directory\n"},
        {"output in a file",
         {"plot", plot, "--output", "notes.txt/out.pwg"},
         "plothost: notes.txt/out.pwg: cannot write it: Not a directory\n"},
        // The files of several pages would be made beside the name.
        {"several pages to a device",
         {"plot", plots, "--output", "/dev/null"},
         "plothost: /dev/null: cannot write it: it is a character device, not a regular file "
         "(--port writes to a device)\n"},
        {"several pages to a folder",
         {"plot", plots, "--output", "sub"},
         "plothost: sub: cannot write it: it is a folder, not a regular file (--port writes to "
         "a device)\n"},
        {"several pages to a FIFO",
         {"plot", plots, "--output", "fifo"},
         "plothost: fifo: cannot write it: it is a FIFO, not a regular file (--port writes to a "
         "device)\n"},
        {"port in a missing folder",
         {"plot", plot, "--port", "none/port.prn"},
         "plothost: none/port.prn: cannot write it: No such file or directory\n"},
        {"missing spool folder",
         {"plot", plot, "--port", "port.prn", "--spool", "none"},
         "plothost: none: cannot keep the copies spool there: No such file or directory\n"},
        {"spool folder that is a file",
         {"plot", plot, "--port", "port.prn", "--spool", "notes.txt"},
         "plothost: notes.txt: cannot keep the copies spool there: Not a directory\n"},
        {"preview of a plot in a missing folder",
         {"plot", plot, "--output", "out.pwg", "--preview", "none/look.png"},
         "plothost: none/look.png: cannot write it: No such file or directory\n"},
        {"preview of a port plot in a missing folder",
         {"plot", plot, "--port", "port.prn", "--preview", "none/look.png"},
         "plothost: none/look.png: cannot write it: No such file or directory\n"},
        {"preview over printer output (the PNG name forgotten)",
         {"preview", "a.pwg", "b.pwg"},
         "plothost: b.pwg: will not write a PNG over it: it holds no PNG\n"},
        {"preview in a missing folder",
         {"preview", "a.pwg", "none/look.png"},
         "plothost: none/look.png: cannot write it: No such file or directory\n"},
        {"pictures folder that is a file",
         {"configure", "my.json", "--pictures", "notes.txt"},
         "plothost: notes.txt: cannot make the pictures folder: Not a directory\n"},
    };
    // This listing is taken after all setup. Every case must leave the scratch folder listing
    // identical, so no output, staged file or folder may remain after a refusal.
    const std::vector<std::string> files = scratch.files();
    // B.pwg is a copy of a.pwg. Comparing it with these bytes after each case shows that the
    // preview refusal did not write over it.
    const std::string output = read_file(scratch.path("a.pwg"));
    for (const auto& c : cases) {
        const Host_Run run = run_host(c.arguments, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name;
        // The raw stderr is printed on failure, so a mismatch also shows any progress lines that
        // error_lines dropped.
        EXPECT_EQ(error_lines(run.err), c.line) << c.name << "\n" << run.err;
        EXPECT_EQ(scratch.files(), files) << c.name;
        EXPECT_EQ(read_file(scratch.path("b.pwg")), output) << c.name;
    }
    // The scratch listing cannot see a file made beside /dev/null. This checks that the
    // several-pages-to-a-device case did not make one there.
    EXPECT_FALSE(fs::exists("/dev/null-1"));
}

} // namespace
