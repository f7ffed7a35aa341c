// The module's own line encoder against libcups' (cupsRasterWritePixels):
// the same bytes in the same output calls, page by page.
#include "pwg_line_encoder.h"

#include <cups/raster.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using print_module::Pwg_Line_Encoder;
using Bytes = std::vector<unsigned char>;
using Chunks = std::vector<Bytes>;

// One page fed to both encoders; each line holds width × pixel_bytes bytes.
struct Page {
    std::size_t width;
    std::size_t pixel_bytes; // 1 or 3
    std::size_t height;      // more than lines.size() leaves the page unfinished
    std::vector<Bytes> lines;
};

// Each page's output calls after its header.
using Page_Chunks = std::vector<Chunks>;

// Each libcups write becomes one chunk of the current page, and all its bytes are taken.
ssize_t keep_chunk(void* context, unsigned char* bytes, size_t length) {
    static_cast<Page_Chunks*>(context)->back().emplace_back(bytes, bytes + length);
    return static_cast<ssize_t>(length);
}

Page_Chunks libcups_chunks(const std::vector<Page>& pages) {
    Page_Chunks chunks(1); // the stream's start, dropped with the first header
    cups_raster_t* raster = cupsRasterOpenIO(keep_chunk, &chunks, CUPS_RASTER_WRITE_PWG);
    for (const Page& page : pages) {
        cups_page_header2_t header{};
        header.HWResolution[0] = header.HWResolution[1] = 360;
        header.cupsWidth = static_cast<unsigned>(page.width);
        header.cupsHeight = static_cast<unsigned>(page.height);
        header.cupsBitsPerColor = 8;
        header.cupsNumColors = static_cast<unsigned>(page.pixel_bytes);
        header.cupsBitsPerPixel = 8 * header.cupsNumColors;
        // Chunked 8-bit lines of width × colours bytes, in sW for one colour and sRGB for three.
        header.cupsBytesPerLine = header.cupsWidth * header.cupsNumColors;
        header.cupsColorOrder = CUPS_ORDER_CHUNKED;
        header.cupsColorSpace = page.pixel_bytes == 1 ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
        EXPECT_NE(cupsRasterWriteHeader2(raster, &header), 0u);
        // Drops what the header write produced, and on the first page the stream's start too, so
        // only pixel writes remain for the page.
        chunks.back().clear();
        // Each line is copied because cupsRasterWritePixels takes a non-const pointer.
        for (Bytes line : page.lines)
            EXPECT_EQ(
                cupsRasterWritePixels(raster, line.data(), static_cast<unsigned>(line.size())),
                line.size());
        // Opens the next page's entry before its header, so anything written after this page's
        // lines lands there and is cleared by the next header or removed below.
        chunks.emplace_back();
    }
    cupsRasterClose(raster);
    // Removes the entry opened after the last page, along with anything cupsRasterClose wrote into
    // it.
    chunks.pop_back();
    return chunks;
}

// Each group becomes one chunk of the current page, and every group is accepted.
bool keep_group(void* context, const unsigned char* bytes, std::size_t length) {
    static_cast<Page_Chunks*>(context)->back().emplace_back(bytes, bytes + length);
    return true;
}

Page_Chunks encoder_chunks(const std::vector<Page>& pages) {
    Page_Chunks chunks;
    Pwg_Line_Encoder encoder(keep_group, &chunks);
    for (const Page& page : pages) {
        // The entry opens before begin_page, so matching libcups' header-free chunks requires that
        // begin_page send nothing through the callback.
        chunks.emplace_back();
        encoder.begin_page(page.width,
                           page.pixel_bytes == 1 ? Pwg_Line_Encoder::Pixel::grey
                                                 : Pwg_Line_Encoder::Pixel::rgb,
                           page.height);
        for (const Bytes& line : page.lines) {
            // next_line hands out room for one line, filled here before add_line encodes it.
            std::copy(line.begin(), line.end(), encoder.next_line());
            EXPECT_TRUE(encoder.add_line());
        }
    }
    return chunks;
}

void expect_same_chunks(const std::vector<Page>& pages, const std::string& name) {
    const Page_Chunks expected = libcups_chunks(pages);
    const Page_Chunks actual = encoder_chunks(pages);
    // Page count, then each page's chunk count, then each chunk's bytes; the first mismatch stops
    // the comparison and names the case, page and chunk.
    ASSERT_EQ(actual.size(), expected.size()) << name;
    for (std::size_t page = 0; page < expected.size(); ++page) {
        ASSERT_EQ(actual[page].size(), expected[page].size()) << name << ", page " << page;
        for (std::size_t chunk = 0; chunk < expected[page].size(); ++chunk)
            ASSERT_EQ(actual[page][chunk], expected[page][chunk])
                << name << ", page " << page << ", chunk " << chunk;
    }
}

// Line contents: pixel x of `width` pixels, byte c of `pixel_bytes`.
struct Content {
    const char* name;
    std::function<unsigned char(std::size_t x, std::size_t c, std::mt19937& random)> byte;
};

// Each content builds a different pattern of equal and unequal neighbouring pixels for both
// encoders to compress.
const Content contents[] = {
    {"one colour", [](std::size_t, std::size_t, std::mt19937&) { return 255; }},
    {"two colours at random",
     [](std::size_t, std::size_t c, std::mt19937& random) {
         // Byte c is 0 or c + 1, so each pixel is one of two colours.
         return static_cast<unsigned char>(random() % 2 * (c + 1));
     }},
    {"four values per byte at random",
     [](std::size_t, std::size_t, std::mt19937& random) {
         return static_cast<unsigned char>(random() % 4);
     }},
    {"any bytes", [](std::size_t, std::size_t,
                     std::mt19937& random) { return static_cast<unsigned char>(random()); }},
    {"alternating pixels",
     [](std::size_t x, std::size_t, std::mt19937&) { return static_cast<unsigned char>(x % 2); }},
    {"runs of 127 to 130 and single pixels",
     [](std::size_t x, std::size_t, std::mt19937&) {
         // A cycle of 519 pixels: runs of 127, 128, 129 and 130 equal pixels, each of the first
         // three followed by one pixel alone; cycle values 517 and 518 wrap to 5 and 6, so two
         // single pixels follow the 130 sevens before the cycle restarts with 1.
         const std::size_t cycle = x % (127 + 1 + 128 + 1 + 129 + 1 + 130 + 2);
         return static_cast<unsigned char>(cycle < 127   ? 1
                                           : cycle < 128 ? 2
                                           : cycle < 256 ? 3
                                           : cycle < 257 ? 4
                                           : cycle < 386 ? 5
                                           : cycle < 387 ? 6
                                           : cycle < 517 ? 7
                                                         : cycle);
     }},
    {"pairs and triples",
     [](std::size_t x, std::size_t, std::mt19937&) {
         // x = 0 to 9 gives 0, 0, 1, 1, 1, 2, 2, 3, 3, 3: runs of two and three equal pixels.
         return static_cast<unsigned char>(x % 5 < 2 ? x / 5 * 2 : x / 5 * 2 + 1);
     }},
    {"pixels that differ in one colour only",
     [](std::size_t x, std::size_t c, std::mt19937& random) {
         // Only byte x % 3 varies and the others are 9; with one byte per pixel, two of every
         // three pixels are 9.
         return static_cast<unsigned char>(c == x % 3 ? random() % 2 : 9);
     }},
};

std::vector<std::size_t> widths() {
    // Widths around 128 and 256 pixels, plus six from 1 to 1000 drawn with a fixed seed so every
    // run uses the same ones.
    std::vector<std::size_t> widths = {1, 2, 3, 127, 128, 129, 130, 256, 257, 258, 259, 260};
    std::mt19937 random(7);
    for (int i = 0; i < 6; ++i)
        widths.push_back(1 + random() % 1000);
    return widths;
}

Bytes line_of(const Content& content, std::size_t width, std::size_t pixel_bytes,
              std::mt19937& random) {
    // The generator advances only for contents that draw from it, so the same seed gives the same
    // lines.
    Bytes line(width * pixel_bytes);
    for (std::size_t x = 0; x < width; ++x)
        for (std::size_t c = 0; c < pixel_bytes; ++c)
            line[x * pixel_bytes + c] = content.byte(x, c, random);
    return line;
}

TEST(PwgLineEncoderTest, LinesOfEveryKindEncodeAsLibcupsEncodesThem) {
    std::mt19937 random(1);
    for (const std::size_t pixel_bytes : {1u, 3u}) {
        for (const std::size_t width : widths()) {
            for (const Content& content : contents) {
                // Three lines: two different, the last of them twice.
                Page page{width, pixel_bytes, 3, {}};
                // The height of 3 matches the three lines, so the page is finished and its last
                // group sent.
                page.lines.push_back(line_of(content, width, pixel_bytes, random));
                page.lines.push_back(line_of(content, width, pixel_bytes, random));
                page.lines.back()[0] ^= 0x80; // differs from the first even for one colour
                page.lines.push_back(page.lines.back());
                expect_same_chunks({page}, std::string(content.name) + ", width " +
                                               std::to_string(width) + ", pixel bytes " +
                                               std::to_string(pixel_bytes));
            }
        }
    }
}

TEST(PwgLineEncoderTest, EqualLinesGroupAsLibcupsGroupsThem) {
    struct Case {
        const char* name;
        std::vector<std::size_t> repeats; // of lines that differ from their neighbours
    };
    // Runs of 255 to 257 and of 600 lines straddle 256, the equal line at which a held group is
    // sent.
    const Case cases[] = {
        {"one line", {1}},
        {"255 equal lines", {255}},
        {"256 equal lines", {256}},
        {"257 equal lines", {257}},
        {"600 equal lines", {600}},
        {"runs then a last line alone", {3, 256, 2, 1}},
        {"a line alone then a repeated last line", {1, 1, 600}},
        {"a group of 256 then one of 255", {256, 255, 1}},
    };
    std::mt19937 random(2);
    for (const Case& c : cases) {
        for (const std::size_t pixel_bytes : {1u, 3u}) {
            // Five pixels per line; the height is set once the lines are known.
            Page page{5, pixel_bytes, 0, {}};
            for (std::size_t repeat : c.repeats) {
                // Random bytes; a line equal to the one before has its first byte changed, so each
                // repeats entry is a run of exactly that many lines.
                Bytes line = line_of(contents[3], 5, pixel_bytes, random);
                if (!page.lines.empty() && line == page.lines.back())
                    line[0] ^= 1;
                page.lines.insert(page.lines.end(), repeat, line);
            }
            // A height equal to the line count finishes the page, so the last run is sent too.
            page.height = page.lines.size();
            expect_same_chunks({page}, std::string(c.name) + ", pixel bytes " +
                                           std::to_string(pixel_bytes));
        }
    }
}

TEST(PwgLineEncoderTest, AnUnfinishedPageSendsNotItsHeldGroupAndTheNextPageStartsAfresh) {
    const Bytes white(12, 255);
    Bytes grey(12, 128);
    // The first RGB page stops at 4 of its 10 lines with its grey pair still held; the second is
    // finished; the third is grey, 12 pixels of one byte, so the same 12-byte vectors serve.
    const std::vector<Page> pages = {
        {4, 3, 10, {white, white, grey, grey}},
        {4, 3, 3, {grey, grey, white}},
        {12, 1, 2, {white, white}},
    };
    // Both encoders must drop the held pair and begin the second page with nothing carried over.
    expect_same_chunks(pages, "three pages");
}

TEST(PwgLineEncoderTest, RandomPagesEncodeAsLibcupsEncodesThem) {
    std::mt19937 random(3);
    for (int trial = 0; trial < 300; ++trial) {
        // Even trials are grey, odd ones RGB.
        const std::size_t pixel_bytes = trial % 2 == 0 ? 1 : 3;
        const std::size_t width = 1 + random() % 700;
        Page page{width, pixel_bytes, 1 + random() % 8, {}};
        for (std::size_t y = 0; y < page.height; ++y) {
            // Half the lines repeat the one before, building runs of equal lines.
            if (y > 0 && random() % 2 == 0)
                page.lines.push_back(page.lines.back());
            else
                page.lines.push_back(
                    line_of(contents[random() % std::size(contents)], width, pixel_bytes, random));
        }
        expect_same_chunks({page}, "trial " + std::to_string(trial));
    }
}

TEST(PwgLineEncoderTest, ARefusedGroupFailsTheLineThatSendsIt) {
    struct Case {
        const char* name;
        std::size_t equal_lines; // before a different one
        std::size_t height;
        std::size_t failing_line; // 0 for none
    };
    const Case cases[] = {
        {"a different line sends the group before it", 3, 10, 4},
        {"the 256th equal line sends its group", 300, 400, 256},
        {"the page's last line sends its group", 2, 2, 2},
    };
    for (const Case& c : cases) {
        // Refusing every group makes the first group sent fail.
        Pwg_Line_Encoder encoder([](void*, const unsigned char*, std::size_t) { return false; },
                                 nullptr);
        encoder.begin_page(4, Pwg_Line_Encoder::Pixel::grey, c.height);
        for (std::size_t line = 1; line <= c.equal_lines + 1 && line <= c.height; ++line) {
            std::fill_n(encoder.next_line(), 4, line <= c.equal_lines ? 255 : 0);
            EXPECT_EQ(encoder.add_line(), line != c.failing_line) << c.name << ", line " << line;
            // Nothing after a failed line is checked.
            if (line == c.failing_line)
                break;
        }
    }
}

} // namespace
