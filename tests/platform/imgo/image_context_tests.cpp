/*
 * Exercises the ImageContext write calls put1, put8, put32 and putRow on zeroed images from
 * make_image, and checks the result by reading rows back through row readers. The tests cover bit
 * order in 1-bit rows, byte order of 32-bit pixels, ignored writes outside the image or of the
 * wrong pixel width, and clipping of putRow at the image edges. The last test expects putRow to
 * keep the other bits of a byte it only partly covers.
 */
#include "image_kinds.h"
#include "read_back.h"

#include <gtest/gtest.h>

#include <climits>

using namespace imgo_test;

TEST(ImageContext, OneBitPixelsPackMostSignificantBitFirst) {
    // 40 one-bit pixels fill 5 bytes, and rows are expected to come back padded to 8.
    const auto image = make_image(kBilevel, {40, 2});
    const auto context = write_context(*image);
    context->put1(0, 1, 1);
    context->put1(9, 1, 1);
    context->put1(31, 1, 7); // any non-zero value is ink
    context->put1(39, 1, 1);
    context->put1(38, 1, 1);
    context->put1(38, 1, 0); // and 0 takes it away

    const std::vector<Row> rows = read_all_rows(*image);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], Row(8, 0));
    // Column 0 is the top bit of byte 0 (0x80) and column 9 is bit 6 of byte 1 (0x40). Columns 31
    // and 39 are the lowest bits of bytes 3 and 4, and column 38 was cleared again.
    EXPECT_EQ(rows[1], (Row{0x80, 0x40, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00}));
}

TEST(ImageContext, EightAndThirtyTwoBitPixelsLandInPlace) {
    const auto grey = make_image(kGrey, {5, 3});
    write_context(*grey)->put8(4, 2, 0xC3);
    EXPECT_EQ(read_pixel(*grey, 4, 2), 0xC3u);
    EXPECT_EQ(read_pixel(*grey, 3, 2), 0u);

    const auto rgba = make_image(kRgba, {5, 3});
    write_context(*rgba)->put32(1, 2, 0x44332211u);
    // A 1×1 rectangle at (1, 2) gives that pixel's 4 bytes.
    const std::vector<Row> rows = read_rows(*rgba, {1, 1}, {1, 2});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{0x11, 0x22, 0x33, 0x44})) << "bytes R, G, B, A";
}

// Width 32 leaves no row padding in any kind, so a write that wrapped to the
// next or previous row would show.
TEST(ImageContext, WritesOutsideTheImageAreIgnored) {
    struct Place {
        const char* name;
        int x, y;
    };
    // INT_MIN and INT_MAX check that extreme coordinates are refused and do not wrap around into
    // the image.
    const Place places[] = {
        {"left of row 1", -1, 1},  {"right of row 0", 32, 0},        {"above", 0, -1},
        {"below", 0, 4},           {"right of the last row", 32, 3}, {"far left", INT_MIN, 0},
        {"far below", 0, INT_MAX}, {"far right", INT_MAX, INT_MAX},
    };
    for (const Kind& kind : kAllKinds) {
        const auto image = make_image(kind, {32, 4});
        const auto context = write_context(*image);
        for (const Place& p : places) {
            context->put1(p.x, p.y, 1);
            context->put8(p.x, p.y, 0xFF);
            context->put32(p.x, p.y, 0xFFFFFFFFu);
            // Checked after every place, so a stray write is tied to the place that made it.
            EXPECT_TRUE(all_zero(*image)) << kind.name << ", " << p.name;
        }
    }
}

TEST(ImageContext, PutOfAnotherPixelWidthWritesNothing) {
    for (const Kind& kind : kAllKinds) {
        const auto image = make_image(kind, {8, 2});
        const auto context = write_context(*image);
        // Only the puts whose width differs from the kind are called, so any change to the image
        // comes from a width-mismatched put.
        if (kind.bits != 1)
            context->put1(7, 1, 1);
        if (kind.bits != 8)
            context->put8(7, 1, 0xFF);
        if (kind.bits != 32)
            context->put32(7, 1, 0xFFFFFFFFu);
        EXPECT_TRUE(all_zero(*image)) << kind.name;
    }
}

TEST(ImageContext, PutRowCopiesPixelsInTheRowFormatAndClipsAtTheEdges) {
    struct Case {
        const char* name;
        Kind kind;
        int width;
        int row, column, count;
        Row data;
        Row expected_row; // the whole image row afterwards
    };
    // Traced: FF C0 gives ten 1 bits at columns 3 to 12, which is byte 0 bits 3 to 7 (0x1F) and
    // byte 1 bits 0 to 4 (0xF8). From column -2, data 0x70 gives bits 0, 1, 1, 1 for columns -2 to
    // 1, so only columns 0 and 1 land (0xC0). In the 8-bit case, value 1 falls left at column -1
    // and value 6 falls right at column 4.
    const Case cases[] = {
        {"1-bit from an unaligned column",
         kBilevel,
         16,
         1,
         3,
         10,
         {0xFF, 0xC0},
         {0x1F, 0xF8, 0x00, 0x00}},
        {"1-bit from a whole byte", kBilevel, 16, 1, 8, 4, {0xA0}, {0x00, 0xA0, 0x00, 0x00}},
        {"1-bit left of column 0", kBilevel, 16, 1, -2, 4, {0x70}, {0xC0, 0x00, 0x00, 0x00}},
        {"1-bit past the right edge", kBilevel, 16, 1, 14, 8, {0xFF}, {0x00, 0x03, 0x00, 0x00}},
        {"8-bit clipped both sides", kGrey, 4, 1, -1, 6, {1, 2, 3, 4, 5, 6}, {2, 3, 4, 5}},
        {"32-bit from column 1", kRgba, 2, 1, 1, 1, {1, 2, 3, 4}, {0, 0, 0, 0, 1, 2, 3, 4}},
        {"row outside", kGrey, 4, 2, 0, 4, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"count 0", kGrey, 4, 1, 0, 0, {1, 2, 3, 4}, {0, 0, 0, 0}},
        {"entirely right of the image", kGrey, 4, 1, 4, 4, {1, 2, 3, 4}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        const auto image = make_image(c.kind, {c.width, 2});
        write_context(*image)->putRow(c.row, c.column, c.count, c.data.data());
        const std::vector<Row> rows = read_all_rows(*image);
        ASSERT_EQ(rows.size(), 2u) << c.name;
        // Row 0 staying zero in every case shows that a clipped write never spills into another
        // row.
        EXPECT_EQ(rows[0], Row(rows[0].size(), 0)) << c.name << ": row 0 untouched";
        EXPECT_EQ(rows[1], c.expected_row) << c.name;
    }
}

TEST(ImageContext, PutRowKeepsTheNeighbouringBitsOfAPartByte) {
    const auto image = make_image(kBilevel, {16, 1});
    const auto context = write_context(*image);
    context->put1(0, 0, 1);
    context->put1(7, 0, 1);
    const std::uint8_t zeros[] = {0x00};
    // Zeroing columns 2 to 4 rewrites part of byte 0 but must keep the bits at columns 0 and 7,
    // giving 0x81.
    context->putRow(0, 2, 3, zeros);
    // A zero count writes nothing, so the null data pointer is accepted.
    context->putRow(0, 1, 0, nullptr);
    EXPECT_EQ(read_all_rows(*image)[0], (Row{0x81, 0x00, 0x00, 0x00}));
}
