// Streams written by libcups, joined whatever the pieces they arrive in:
// nothing but the sync words of the later streams is left out, even where
// pixels hold the sync word's bytes.
#include "joined_pwg_stream.h"

#include <cups/raster.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using plothost::Joined_Pwg_Stream;

struct Test_Page {
    unsigned width;
    unsigned height;
    cups_cspace_t space;
    unsigned colors;
    unsigned bits_per_color;
    unsigned char first; // the pixels' bytes count up from here, between sync words
    bool plain = false;  // every byte `first`: repeated pixels and lines

    // Rounds bits up to whole bytes: the bitonal page has 70 bits a line, which makes 9 bytes.
    unsigned line_bytes() const { return (width * colors * bits_per_color + 7) / 8; }
    std::vector<unsigned char> pixels() const {
        static constexpr char sync_word[] = "RaS2";
        std::vector<unsigned char> bytes(std::size_t{line_bytes()} * height);
        for (std::size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = plain       ? first
                       : i % 7 < 4 ? sync_word[i % 7]
                                   : static_cast<unsigned char>(first + i);
        return bytes;
    }
};

// libcups' write callback; returning count reports every byte as written.
ssize_t append_to(void* context, unsigned char* bytes, size_t count) {
    static_cast<std::string*>(context)->append(reinterpret_cast<char*>(bytes), count);
    return static_cast<ssize_t>(count);
}

std::string stream_of(const std::vector<Test_Page>& pages) {
    std::string bytes;
    // Writes a whole PWG stream into `bytes`, sync word first, with a header and pixels for each
    // page.
    cups_raster_t* raster = cupsRasterOpenIO(&append_to, &bytes, CUPS_RASTER_WRITE_PWG);
    for (const Test_Page& page : pages) {
        cups_page_header2_t header{};
        std::strcpy(header.MediaClass, "PwgRaster");
        header.HWResolution[0] = header.HWResolution[1] = 360;
        header.cupsWidth = page.width;
        header.cupsHeight = page.height;
        header.cupsColorSpace = page.space;
        header.cupsColorOrder = CUPS_ORDER_CHUNKED;
        header.cupsNumColors = page.colors;
        header.cupsBitsPerColor = page.bits_per_color;
        header.cupsBitsPerPixel = page.bits_per_color * page.colors;
        header.cupsBytesPerLine = page.line_bytes();
        cupsRasterWriteHeader2(raster, &header);
        std::vector<unsigned char> pixels = page.pixels();
        cupsRasterWritePixels(raster, pixels.data(), static_cast<unsigned>(pixels.size()));
    }
    cupsRasterClose(raster);
    return bytes;
}

// A put that never fails, so every write here can succeed.
bool append_put(void* context, const unsigned char* bytes, std::size_t count) {
    static_cast<std::string*>(context)->append(reinterpret_cast<const char*>(bytes), count);
    return true;
}

// The streams written one after another in pieces of `piece` bytes, each
// stream by a writer of its own.
std::string joined(const std::vector<std::string>& streams, std::size_t piece) {
    std::string out;
    Joined_Pwg_Stream stream(&append_put, &out);
    for (const std::string& bytes : streams) {
        // Pieces of 1 to 5 bytes split sync words and headers at every position. 1 << 20 passes
        // each stream in a single piece.
        for (std::size_t at = 0; at < bytes.size(); at += piece)
            EXPECT_TRUE(stream.write(reinterpret_cast<const unsigned char*>(bytes.data()) + at,
                                     std::min(piece, bytes.size() - at)));
        // Marks the end of one writer's stream, so the sync word that follows starts a new stream
        // and is left out.
        EXPECT_TRUE(stream.end_of_writer());
    }
    return out;
}

const Test_Page grey_page{40, 3, CUPS_CSPACE_SW, 1, 8, 1};
const Test_Page rgb_page{7, 4, CUPS_CSPACE_SRGB, 3, 8, 2};
const Test_Page bitonal_page{70, 2, CUPS_CSPACE_K, 1, 1, 3};
const Test_Page wide_grey_page{300, 2, CUPS_CSPACE_SW, 1, 8, 4};
// 600 * 3 * 16 / 8 gives 3,600 bytes a line, all 0x52, so pixels and lines repeat and libcups
// compresses them into runs.
const Test_Page plain_rgb16_page{600, 300, CUPS_CSPACE_SRGB, 3, 16, 0x52, true};

TEST(JoinedPwgStream, OnlyTheSyncWordsOfLaterStreamsAreLeftOut) {
    const struct {
        const char* name;
        std::vector<std::vector<Test_Page>> streams; // pages of each stream
    } cases[] = {
        {"one stream passes as it is", {{grey_page, rgb_page}}},
        {"a page a stream",
         {{grey_page}, {rgb_page}, {bitonal_page}, {wide_grey_page}, {plain_rgb16_page}}},
        {"copies of a page", {{rgb_page}, {rgb_page}, {rgb_page}}},
        {"a stream of two pages between others",
         {{bitonal_page}, {grey_page, rgb_page}, {grey_page}}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> streams;
        std::string expected;
        for (const std::vector<Test_Page>& stream : c.streams) {
            streams.push_back(stream_of(stream));
            // The first stream is expected whole; each later one is expected without its 4-byte
            // sync word.
            expected += expected.empty() ? streams.back() : streams.back().substr(4);
        }
        for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{4},
                                        std::size_t{5}, std::size_t{1 << 20}}) {
            const std::string out = joined(streams, piece);
            EXPECT_EQ(out, expected) << c.name << ", pieces of " << piece;
        }
    }
}

TEST(JoinedPwgStream, OutputOtherThanPwgPassesUnchanged) {
    const std::string text = "RaS not a stream; RaS2 later on";
    // The text does not begin with the sync word, so neither copy is treated as a stream and the
    // "RaS2" within it is kept.
    EXPECT_EQ(joined({text, text}, 2), text + text);
}

TEST(JoinedPwgStream, AFailedPutFailsTheWrite) {
    Joined_Pwg_Stream stream([](void*, const unsigned char*, std::size_t) { return false; },
                             nullptr);
    const std::string bytes = stream_of({grey_page});
    // A put that returns false makes write return false.
    EXPECT_FALSE(stream.write(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()));
}

} // namespace
