// Pages of PWG Raster coded in every way libcups decodes: each is followed
// by a second page, whose header the reader must find where libcups does,
// its line records stand for the lines libcups decodes, and a header is
// checked before libcups sizes its buffers from it.
#include "pwg_reader.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plothost::Pwg_Error;
using plothost::Pwg_Lines;
using plothost::Pwg_Reader;
using plothost::Pwg_Run;

// A braced list fills the fields in order: {width, height, bits per colour, bits per pixel, bytes
// per line}. Order and space default to chunked grey, whose 128 fill comes out as 0xff.
struct Page_Header {
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bits_per_color;
    std::uint32_t bits_per_pixel;
    std::uint32_t bytes_per_line;
    cups_order_t order = CUPS_ORDER_CHUNKED;
    cups_cspace_t space = CUPS_CSPACE_SW;
};

std::string header_bytes(const Page_Header& page) {
    // Zero-filled to the size of cups_page_header2_t, so every field not put below reads as 0, and
    // the header begins with the 9 bytes PwgRaster.
    std::string bytes(sizeof(cups_page_header2_t), '\0');
    std::memcpy(bytes.data(), "PwgRaster", 9);
    const auto put = [&](std::size_t offset, std::uint32_t value) {
        // PWG Raster stores header integers big-endian, so each value goes through htonl before it
        // is copied in at the libcups field's own offset.
        const std::uint32_t big_endian = htonl(value);
        std::memcpy(bytes.data() + offset, &big_endian, sizeof big_endian);
    };
    put(offsetof(cups_page_header2_t, cupsWidth), page.width);
    put(offsetof(cups_page_header2_t, cupsHeight), page.height);
    put(offsetof(cups_page_header2_t, cupsBitsPerColor), page.bits_per_color);
    put(offsetof(cups_page_header2_t, cupsBitsPerPixel), page.bits_per_pixel);
    put(offsetof(cups_page_header2_t, cupsBytesPerLine), page.bytes_per_line);
    put(offsetof(cups_page_header2_t, cupsColorOrder), page.order);
    put(offsetof(cups_page_header2_t, cupsColorSpace), page.space);
    return bytes;
}

// The data bytes follow the header unchanged: for each line record, a repeat byte and then run
// codes.
std::string page_bytes(const Page_Header& page, std::vector<unsigned char> data) {
    return header_bytes(page) + std::string(data.begin(), data.end());
}

std::string stream(const std::string& pages) {
    // A stream opens with the sync word RaS2, and its pages follow back to back.
    return "RaS2" + pages;
}

// A grey page of 7 pixels of 0x11: one line of one repeat.
const std::string second_page = page_bytes({7, 1, 8, 8, 7}, {0, 6, 0x11});

// Two lowercase hex digits per byte, so a line compares as text; for example, {0x42, 0xff} gives
// "42ff".
std::string hex(const std::vector<unsigned char>& bytes) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    for (unsigned char b : bytes)
        text += {digits[b >> 4], digits[b & 15]};
    return text;
}

// The lines of the current page's records, each repeat written out.
std::vector<std::string> record_lines(Pwg_Reader& reader) {
    std::vector<std::string> lines;
    Pwg_Lines record;
    while (reader.next_lines(record)) {
        std::vector<unsigned char> line;
        for (const Pwg_Run& run : record.runs)
            for (std::uint64_t i = 0; i < run.bytes; ++i)
                line.push_back(run.data[i % run.unit]);
        lines.insert(lines.end(), record.lines, hex(line));
    }
    return lines;
}

// Codes: a record's first byte n repeats its line n+1 times; run code 0 to 127 repeats one unit
// n+1 times, 129 to 255 copies 257-n units, and 128 fills the rest of the line. A wrong page end
// shows as no width-7 header next.
TEST(PwgReader, FindsTheNextHeaderWhereLibcupsEndsAPage) {
    const struct {
        const char* name;
        std::string page;
        std::vector<std::string> lines; // as read, planes one after another
    } cases[] = {
        {"code 128 fills the rest of a line with white",
         page_bytes({4, 1, 8, 8, 4}, {0, 0, 0x42, 128}),
         {"42ffffff"}},
        {"in a colour space of ink, code 128 fills with no ink",
         page_bytes({4, 1, 8, 8, 4, CUPS_ORDER_CHUNKED, CUPS_CSPACE_K}, {0, 0, 0x42, 128}),
         {"42000000"}},
        {"a line repeated: one record for two lines",
         page_bytes({4, 2, 8, 8, 4}, {1, 3, 0x42}),
         {"42424242", "42424242"}},
        {"a record's repeats past the page's last line",
         page_bytes({4, 2, 8, 8, 4}, {5, 3, 0x42}),
         {"42424242", "42424242"}},
        {"a literal run cut at the line's end",
         page_bytes({2, 1, 8, 24, 6, CUPS_ORDER_CHUNKED, CUPS_CSPACE_SRGB},
                    {0, 129, 1, 2, 3, 4, 5, 6}),
         {"010203040506"}},
        {"banded colours: a run's unit is a colour, not a pixel",
         page_bytes({2, 1, 8, 24, 6, CUPS_ORDER_BANDED, CUPS_CSPACE_SRGB}, {0, 5, 0xaa}),
         {"aaaaaaaaaaaa"}},
        {"planar colours: a line for each colour",
         page_bytes({2, 1, 8, 24, 2, CUPS_ORDER_PLANAR, CUPS_CSPACE_SRGB},
                    {0, 1, 0x11, 0, 1, 0x22, 0, 1, 0x33}),
         {"1111", "2222", "3333"}},
    };
    // In the row "a record's repeats past the page's last line", repeat byte 5 claims 6 lines but
    // the page has 2, so 2 come back and second_page starts right after {5, 3, 0x42}. In the
    // literal row, 129 asks for 128 pixels of 3 bytes, the line holds 2, and 6 bytes are read.
    for (const auto& c : cases) {
        Pwg_Reader reader(stream(c.page + second_page));
        cups_page_header2_t header;
        ASSERT_TRUE(reader.next_page(header)) << c.name;
        std::vector<unsigned char> line(header.cupsBytesPerLine);
        for (const std::string& expected : c.lines) {
            // Lines come through read_line first; record_lines must then give the same lines from
            // the page's records, so the records stay available after the lines are read.
            reader.read_line(line.data(), header.cupsBytesPerLine);
            EXPECT_EQ(hex(line), expected) << c.name;
        }
        EXPECT_EQ(record_lines(reader), c.lines) << c.name;
        ASSERT_TRUE(reader.next_page(header)) << c.name;
        EXPECT_EQ(header.cupsWidth, 7u) << c.name;
        // The second page's one line is read before asking for a third page, which must not exist.
        line.resize(7);
        reader.read_line(line.data(), 7);
        EXPECT_FALSE(reader.next_page(header)) << c.name;
    }
}

// The bytes that start a stream are pixels inside a page; a stream starts
// only where a page ends.
TEST(PwgReader, AStreamStartsOnlyWhereAPageEnds) {
    // Fourteen bytes: the 4-byte sync word, the 9 bytes PwgRaster and a NUL, just as a stream and
    // its first header begin.
    const std::string stream_start("RaS2PwgRaster\0", 14);
    // Run code 243 copies 257 - 243 = 14 one-byte pixels, so the page's single line is exactly the
    // stream-start bytes.
    std::vector<unsigned char> literal{0, 257 - 14};
    literal.insert(literal.end(), stream_start.begin(), stream_start.end());
    const std::string page = page_bytes({14, 1, 8, 8, 14}, literal);
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> pages;
    } cases[] = {
        {"one stream", stream(page + second_page), {"page 1", "page 2"}},
        {"two jobs", stream(page) + stream(second_page), {"job 1 page 1", "job 2 page 1"}},
    };
    // In both rows the second header found must be second_page's (width 7); only the page names
    // show whether a new job began.
    for (const auto& c : cases) {
        Pwg_Reader reader(c.bytes);
        cups_page_header2_t header;
        std::vector<std::string> pages;
        ASSERT_TRUE(reader.next_page(header)) << c.name;
        pages.push_back(reader.page_name());
        std::string line(14, '\0');
        reader.read_line(reinterpret_cast<unsigned char*>(line.data()), 14);
        EXPECT_EQ(line, stream_start) << c.name;
        ASSERT_TRUE(reader.next_page(header)) << c.name;
        EXPECT_EQ(header.cupsWidth, 7u) << c.name;
        pages.push_back(reader.page_name());
        EXPECT_FALSE(reader.next_page(header)) << c.name;
        EXPECT_EQ(pages, c.pages) << c.name;
    }
}

// Three records of three bytes, each a line of four equal pixels, go unread, and next_page must
// step over them to reach second_page.
TEST(PwgReader, APageWhoseLinesWereNotReadIsSkipped) {
    Pwg_Reader reader(
        stream(page_bytes({4, 3, 8, 8, 4}, {0, 3, 1, 0, 3, 2, 0, 3, 3}) + second_page));
    cups_page_header2_t header;
    ASSERT_TRUE(reader.next_page(header));
    ASSERT_TRUE(reader.next_page(header));
    EXPECT_EQ(header.cupsWidth, 7u);
    EXPECT_FALSE(reader.next_page(header));
}

// libcups allocates a line and a read buffer of twice it from a header
// before its own checks: the header is refused first.
TEST(PwgReader, AHeaderAskingForTooMuchIsRefusedBeforeLibcupsReadsIt) {
    // The reader's limit on a line's bytes; the first row asks for one byte more.
    const std::uint32_t longest = Pwg_Reader::most_line_bytes;
    // A valid banded page comes before the oversized header, so the check is shown to run on a
    // later page, not only the first.
    const Page_Header banded{2, 1, 8, 24, 6, CUPS_ORDER_BANDED, CUPS_CSPACE_SRGB};
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"a line a byte longer than the reader takes",
         stream(page_bytes({longest + 1, 1, 8, 8, longest + 1}, {0, 128})),
         "page 1 claims lines of 16777217 bytes; lines of more than 16777216 bytes are not read"},
        {"a 4 GiB line in the header after a banded page",
         stream(page_bytes(banded, {0, 5, 0xaa}) + header_bytes({0xFFFFFFFF, 1, 8, 8, 0xFFFFFFFF}) +
                std::string(2, '\0')),
         "page 2 claims lines of 4294967295 bytes; lines of more than 16777216 bytes are not "
         "read"},
        {"more lines than the stream's bytes can hold",
         stream(page_bytes({4, 0xFFFFFFFF, 8, 8, 4}, {255, 128})),
         "page 1 claims 4 x 4294967295 pixels, more than the 1802 bytes of its stream can "
         "hold"},
        {"a second job's header",
         stream(second_page) + stream(page_bytes({longest + 1, 1, 8, 8, longest + 1}, {0, 128})),
         "job 2 page 1 claims lines of 16777217 bytes;"},
    };
    // Reads every page and every line; a refused header must surface as Pwg_Error, which ends the
    // row in the catch below.
    for (const auto& c : cases) {
        try {
            Pwg_Reader reader(c.bytes);
            cups_page_header2_t header;
            std::vector<unsigned char> line;
            while (reader.next_page(header)) {
                line.resize(header.cupsBytesPerLine);
                for (unsigned y = 0; y < header.cupsHeight; ++y)
                    reader.read_line(line.data(), header.cupsBytesPerLine);
            }
            // Reached only when no error was thrown for the row.
            ADD_FAILURE() << c.name << ": read through";
        } catch (const Pwg_Error& error) {
            // rfind at position 0 is a prefix test, so the last row's message, cut after the
            // semicolon, still matches. In the third row, 1802 is the whole stream: RaS2, one
            // header and the bytes {255, 128}.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << c.name << "\n"
                                                                         << error.what();
        }
    }
}

} // namespace
