// PWG Raster page headers the preview refuses: sizes the file cannot hold
// are refused before anything is allocated for them, and colour spaces it
// does not show are refused by name. A few bytes that claim a huge page
// cost what they are, not what they claim.
#include "host_run.h"
#include "pwg_reader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstddef>
#include <cstring>

namespace {

using namespace e2e;

// A header field of the first page, after the 4-byte sync word.
struct Field {
    // Byte offset of the field from the start of the page header, not from the start of the
    // stream.
    std::size_t offset;
    std::uint32_t value;
};

// `header` is where the page header starts: 4 for the first page.
std::string patched(std::string bytes, const std::vector<Field>& fields, std::size_t header = 4) {
    for (const Field& field : fields) {
        // PWG Raster stores header integers big-endian, so the value is converted to network order
        // before its four bytes overwrite the field.
        const std::uint32_t big_endian = htonl(field.value);
        // Only the copy taken by value is changed, so each case can patch the same pristine
        // output; header + offset + 4 has to lie within the bytes.
        std::memcpy(bytes.data() + header + field.offset, &big_endian, sizeof big_endian);
    }
    return bytes;
}

// The sync word and the first page's header of `output`, its fields
// patched, and then `record` as many times as given for the page's lines.
std::string crafted(const std::string& output, const std::vector<Field>& fields,
                    const std::string& record, std::size_t records) {
    // Keeps the sync word and one header, sizeof(cups_page_header2_t) bytes, and drops the page's
    // own lines so that only the given records follow. For example, the header with four two-byte
    // records makes 4 + 1796 + 8 = 1,808 bytes.
    std::string bytes = patched(output.substr(0, 4 + sizeof(cups_page_header2_t)), fields);
    for (std::size_t i = 0; i < records; ++i)
        bytes += record;
    return bytes;
}

// Offsets are taken from libcups' header struct; these tests rely on the file's header having the
// same layout.
constexpr std::size_t width = offsetof(cups_page_header2_t, cupsWidth);
constexpr std::size_t height = offsetof(cups_page_header2_t, cupsHeight);
constexpr std::size_t line_bytes = offsetof(cups_page_header2_t, cupsBytesPerLine);
constexpr std::size_t pixel_bits = offsetof(cups_page_header2_t, cupsBitsPerPixel);
constexpr std::size_t color_space = offsetof(cups_page_header2_t, cupsColorSpace);
constexpr std::size_t colors = offsetof(cups_page_header2_t, cupsNumColors);

TEST(PreviewInput, HeadersAskingForTooMuchOrAnotherColourSpaceAreRefused) {
    const Scratch scratch;
    const fs::path file =
        scratch.write("plot.json", description({small_page("True Color", R"({"type": "clear"},
            {"type": "dots", "color": "#000000", "points": [[5, 5]]})")}));
    // A valid one-page stream that every case patches.
    ASSERT_EQ(run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder()).exit_code,
              0);
    const std::string output = read_file(scratch.path("out.pwg"));
    // The stream's length appears in the expected message of the case that claims more lines than
    // the bytes could hold.
    const std::string stream_bytes = std::to_string(output.size());
    const std::uint32_t wide = 0x2AAAAAAA; // 2 GiB a line at 3 bytes a pixel
    // 3 * wide is 2147483646, the line length named in that case's message and above the
    // 16777216-byte limit.
    const struct {
        const char* name;
        std::vector<Field> fields;
        std::string message;
    } cases[] = {
        {"4 G lines",
         {{height, 0xFFFFFFFF}},
         "page 1 claims 297 x 4294967295 pixels, more than the " + stream_bytes +
             " bytes of its stream can hold"},
        {"2 GiB a line",
         {{width, wide}, {height, 2}, {line_bytes, 3 * wide}},
         "page 1 claims lines of 2147483646 bytes; lines of more than 16777216 bytes are not "
         "read"},
        {"a 4 GiB line, which libcups would allocate before its own checks",
         {{width, 0xFF7FFFFF},
          {height, 0xFF7FFFFF},
          {pixel_bits, 0xFF7FFFFF},
          {line_bytes, 0xFF7FFFFF}},
         "page 1 claims lines of 4286578687 bytes;"},
        {"bytes a line that do not match the width",
         {{line_bytes, 3 * 297 + 1}},
         "page 1 cannot be read: its header at byte 4 is damaged"},
        {"banded colours",
         {{offsetof(cups_page_header2_t, cupsColorOrder), CUPS_ORDER_BANDED}},
         "page 1 has the colour order banded, which the preview does not show (it shows "
         "chunked)"},
        {"CMYK",
         {{color_space, CUPS_CSPACE_CMYK}, {colors, 4}, {pixel_bits, 32}, {line_bytes, 4 * 297}},
         "page 1 is in the colour space CMYK, which the preview does not show"},
        {"black", {{color_space, CUPS_CSPACE_K}}, "page 1 is in the colour space K,"},
        {"DeviceN", {{color_space, CUPS_CSPACE_DEVICE3}}, "page 1 is in the colour space Device3,"},
    };
    // Each case patches the unmodified output, so only its own fields differ. Because look.png
    // must never appear, no case can leave one behind for the next.
    for (const auto& c : cases) {
        scratch.write("bad.pwg", patched(output, c.fields));
        const Host_Run run = run_host({"preview", "bad.pwg", "look.png"}, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        // The message is searched for rather than compared in full, so the shorter expected
        // messages match only the start of a longer one. In the 4 GiB case, 0xFF7FFFFF is
        // 4286578687.
        EXPECT_NE(run.err.find("plothost: bad.pwg: " + c.message), std::string::npos)
            << c.name << "\n"
            << run.err;
        EXPECT_FALSE(fs::exists(scratch.path("look.png"))) << c.name;
    }
}

// A stream may hold several pages; the header of a later one lies after the
// compressed lines of the page before it.
TEST(PreviewInput, ALaterPageOfAStreamIsCheckedBeforeLibcupsReadsItsHeader) {
    const Scratch scratch;
    const fs::path file =
        scratch.write("plot.json", description({small_page("True Color", R"({"type": "clear"},
            {"type": "dots", "color": "#000000", "points": [[5, 5], [40, 30]]})")}));
    ASSERT_EQ(run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder()).exit_code,
              0);
    const std::string page = read_file(scratch.path("out.pwg"));
    // The second copy loses its 4-byte sync word, so this is one stream of two pages, while
    // two_jobs below keeps it and so holds two streams.
    const std::string two_pages = page + page.substr(4);
    // What a port receives of two jobs: one stream after the other.
    const std::string two_jobs = page + page;

    scratch.write("two.pwg", two_pages);
    const Host_Run whole = run_host({"preview", "two.pwg", "look.png"}, scratch.folder());
    // The unpatched two-page stream must preview cleanly, so that each failure below comes from
    // its own change.
    EXPECT_EQ(whole.exit_code, 0) << whole.err;

    // A later page libcups cannot read is named, not dropped.
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } unreadable[] = {
        {"damaged header", patched(two_pages, {{line_bytes, 3 * 297 + 1}}, page.size()),
         "page 2 cannot be read: its header at byte " + std::to_string(page.size()) +
             " is damaged"},
        {"cut data", two_pages.substr(0, two_pages.size() - 10),
         "page 2 cannot be read: its data ends early or is damaged"},
        {"damaged header of the second job",
         patched(two_jobs, {{line_bytes, 3 * 297 + 1}}, page.size() + 4),
         "job 2 page 1 cannot be read: its header at byte " + std::to_string(page.size() + 4) +
             " is damaged"},
        {"cut data of the second job", two_jobs.substr(0, two_jobs.size() - 10),
         "job 2 page 1 cannot be read: its data ends early or is damaged"},
    };
    for (const auto& c : unreadable) {
        scratch.write("cut.pwg", c.bytes);
        const Host_Run run = run_host({"preview", "cut.pwg", "cut.png"}, scratch.folder());
        EXPECT_EQ(run.exit_code, 1) << c.name << "\n" << run.err;
        // Compared in full: the error is exactly one line naming the page, with nothing else
        // printed.
        EXPECT_EQ(run.err, "plothost: cut.pwg: " + c.message + "\n") << c.name;
        EXPECT_FALSE(fs::exists(scratch.path("cut.png"))) << c.name;
    }

    // The header that libcups would allocate 4 GiB for is placed on page 2, which must be refused
    // before libcups reads it.
    scratch.write("bad.pwg", patched(two_pages,
                                     {{width, 0xFF7FFFFF},
                                      {height, 0xFF7FFFFF},
                                      {pixel_bits, 0xFF7FFFFF},
                                      {line_bytes, 0xFF7FFFFF}},
                                     page.size()));
    const Host_Run run = run_host({"preview", "bad.pwg", "bad.png"}, scratch.folder());
    EXPECT_EQ(run.exit_code, 1) << run.err;
    EXPECT_NE(run.err.find("plothost: bad.pwg: page 2 claims lines of 4286578687 bytes;"),
              std::string::npos)
        << run.err;
}

// Each line record stands for 256 lines: the repeat count 255, then the fill
// code, which whitens a whole line of up to 16 MiB, or one pixel.
TEST(PreviewInput, APageThatClaimsFarMoreThanItsBytesCostsItsBytes) {
    const Scratch scratch;
    const fs::path file =
        scratch.write("plot.json", description({small_page("True Color", R"({"type": "clear"})")}));
    ASSERT_EQ(run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder()).exit_code,
              0);
    const std::string output = read_file(scratch.path("out.pwg"));
    // Two bytes per record, each record standing for 256 lines of white.
    const std::string white_lines("\xff\x80", 2);
    // Dividing by 3 keeps a line of 3 * widest bytes within the reader's limit.
    const std::uint32_t widest = plothost::Pwg_Reader::most_line_bytes / 3;
    const auto claimed = [](std::uint32_t pixels, std::uint32_t lines) {
        return std::vector<Field>{{width, pixels}, {height, lines}, {line_bytes, 3 * pixels}};
    };
    const struct {
        const char* name;
        std::string bytes;
        const char* width;
        int exit_code;
        std::string message;
        int png_height;
    } cases[] = {
        {"1,808 bytes: 1,024 lines of 16 MiB",
         crafted(output, claimed(widest, 1024), white_lines, 4), "800", 0, "", 1},
        {"4 KiB: 293,888 lines of 16 MiB",
         crafted(output, claimed(widest, 293888), white_lines, 1148), "800", 0, "", 42},
        {"a preview of 2^31 rows, more than an int holds",
         crafted(output, claimed(1, 214749), white_lines, 839), "10000", 1,
         "plothost: bad.pwg: the preview of page 1 would be too large; choose a smaller width\n",
         0},
        {"a preview of 2^32 rows and more", crafted(output, claimed(1, 429497), white_lines, 1678),
         "10000", 1,
         "plothost: bad.pwg: the preview of page 1 would be too large; choose a smaller width\n",
         0},
    };
    for (const auto& c : cases) {
        scratch.write("bad.pwg", c.bytes);
        // Removes the PNG of the previous case, so that a failing case cannot pass by reading it.
        fs::remove(scratch.path("look.png"));
        const Host_Run run =
            run_host({"preview", "bad.pwg", "look.png", "--width", c.width}, scratch.folder());
        EXPECT_EQ(run.exit_code, c.exit_code) << c.name << "\n" << run.err;
        EXPECT_EQ(run.err, c.message) << c.name;
        const Png png = read_png(scratch.path("look.png"));
        EXPECT_EQ(png.height, c.png_height) << c.name;
        // Every byte must be white, the only colour the records fill with.
        EXPECT_EQ(png.rgb, std::vector<std::uint8_t>(png.rgb.size(), 0xff)) << c.name;
    }
}

} // namespace
