/*
 * Checks row readers made by Image::createRowReader: rectangle rows come out top row first,
 * nextRow points into the image, and 1-bit rows are realigned to the offset column. Rectangles are
 * clipped to the image or refused, and a buffer that is too small is handled. DataBuffer is
 * checked as well: it comes back zero-filled, is invalid at size zero, and is refused beyond a
 * StorageLimit.
 */
#include "image_kinds.h"
#include "read_back.h"

#include <imgo/data_buffer.h>

#include <gtest/gtest.h>

using namespace imgo_test;

TEST(RowReader, YieldsTheRectangleTopRowFirst) {
    const auto image = make_image(kGrey, {10, 6});
    const auto context = write_context(*image);
    // Pixel (x, y) holds y × 16 + x, so each byte shows where it came from; for example (3, 2)
    // holds 35.
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 10; ++x)
            context->put8(x, y, static_cast<unsigned char>(y * 16 + x));

    // Columns 3 to 6 of rows 2 to 4.
    const auto reader = image->createRowReader({4, 3}, {3, 2});
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->size().width, 4);
    EXPECT_EQ(reader->size().height, 3);
    ASSERT_EQ(reader->rowBytes(), 4u);
    // A 40-byte buffer is larger than the 4-byte rows, and readRow accepts it.
    Imgo::DataBuffer buffer(40);
    for (int y = 2; y < 5; ++y) {
        ASSERT_TRUE(reader->hasRow());
        ASSERT_TRUE(reader->readRow(buffer)) << "row " << y;
        const Row row(buffer.data(), buffer.data() + 4);
        const auto at = [y](int x) { return static_cast<std::uint8_t>(y * 16 + x); };
        EXPECT_EQ(row, (Row{at(3), at(4), at(5), at(6)})) << "row " << y;
    }
    // Once the three rows are used up, hasRow and readRow both report that none is left.
    EXPECT_FALSE(reader->hasRow());
    EXPECT_FALSE(reader->readRow(buffer));
}

// In place, rows are the image's own bytes from the rectangle's first
// column; 1-bit rectangles that start inside a byte need readRow.
TEST(RowReader, NextRowPointsIntoTheImageRowByRow) {
    const auto image = make_image(kGrey, {10, 3});
    const auto context = write_context(*image);
    for (int y = 0; y < 3; ++y)
        context->put8(4, y, static_cast<unsigned char>(10 + y));
    // Starts at column 4 of row 1, so row[0] of each row is the byte written at column 4.
    const auto reader = image->createRowReader({6, 2}, {4, 1});
    for (unsigned char expected : {11, 12}) {
        const std::uint8_t* row = reader->nextRow();
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row[0], expected);
    }
    EXPECT_EQ(reader->nextRow(), nullptr);

    const auto bits = make_image(kBilevel, {40, 1});
    write_context(*bits)->put1(8, 0, 1);
    // Offset 8 starts on a byte boundary, so nextRow points at the byte whose top bit is column 8.
    // Offset 3 starts inside a byte, so nextRow gives null.
    EXPECT_EQ(bits->createRowReader({32, 1}, {8, 0})->nextRow()[0], 0x80);
    EXPECT_EQ(bits->createRowReader({32, 1}, {3, 0})->nextRow(), nullptr);
}

TEST(RowReader, OneBitRowsStartAtTheOffsetColumn) {
    const auto image = make_image(kBilevel, {40, 1});
    const auto context = write_context(*image);
    for (int x : {3, 4, 12, 38})
        context->put1(x, 0, 1);
    // 36 bits fill 5 bytes, and the row is expected padded to 8.
    const std::vector<Row> rows = read_rows(*image, {36, 1}, {3, 0});
    ASSERT_EQ(rows.size(), 1u);
    // Columns 3, 4, 12, 38 become 0, 1, 9, 35; bits past width 36 stay 0.
    EXPECT_EQ(rows[0], (Row{0xC0, 0x40, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00}));
}

TEST(RowReader, ClipsToTheImageAndRefusesOffsetsOutsideIt) {
    const auto image = make_image(kRgba, {5, 4});
    // Offset (2, 1) in a 5 × 4 image leaves 3 columns and 3 rows, i.e. 3 × 4 = 12 bytes per row.
    const auto clipped = image->createRowReader({100, 100}, {2, 1});
    ASSERT_NE(clipped, nullptr);
    EXPECT_EQ(clipped->size().width, 3);
    EXPECT_EQ(clipped->size().height, 3);
    EXPECT_EQ(clipped->rowBytes(), 12u);

    struct Case {
        const char* name;
        Imgo::Size size;
        Imgo::Point offset;
    };
    // Offset (5, 0) is one past the last column and (0, 4) one past the last row.
    const Case refused[] = {
        {"offset right of the image", {1, 1}, {5, 0}},
        {"offset below the image", {1, 1}, {0, 4}},
        {"negative offset", {1, 1}, {-1, 0}},
        {"empty size", {0, 1}, {0, 0}},
    };
    for (const Case& c : refused)
        EXPECT_EQ(image->createRowReader(c.size, c.offset), nullptr) << c.name;
}

TEST(RowReader, BufferTooSmallReadsNothingAndKeepsTheRow) {
    const auto image = make_image(kGrey, {8, 2});
    write_context(*image)->put8(0, 0, 42);
    const auto reader = image->createRowReader(image->size(), {0, 0});
    Imgo::DataBuffer small(7);
    // A 7-byte buffer is one short of the 8-byte row; the failed read must not advance the reader.
    EXPECT_FALSE(reader->readRow(small));
    Imgo::DataBuffer fitting(8);
    ASSERT_TRUE(reader->readRow(fitting));
    EXPECT_EQ(fitting.data()[0], 42) << "the first row is still the next one";
}

TEST(DataBuffer, ZeroFilledOrInvalidWhenTheMemoryIsRefused) {
    // Three pages plus 5 bytes, checked as zero at both ends.
    const Imgo::DataBuffer buffer(4096 * 3 + 5);
    ASSERT_TRUE(buffer.isValid());
    EXPECT_EQ(buffer.size(), 4096u * 3 + 5);
    EXPECT_EQ(buffer.data()[0], 0);
    EXPECT_EQ(buffer.data()[buffer.size() - 1], 0);

    EXPECT_FALSE(Imgo::DataBuffer(0).isValid());
    const StorageLimit limit(100);
    // 101 bytes exceed the 100 allowed, so the buffer comes back invalid with size 0.
    Imgo::DataBuffer refused(101);
    EXPECT_FALSE(refused.isValid());
    EXPECT_EQ(refused.size(), 0u);

    const auto image = make_image(kGrey, {4, 1});
    const auto reader = image->createRowReader(image->size(), {0, 0});
    // A reader refuses to read into an invalid buffer.
    EXPECT_FALSE(reader->readRow(refused));
}
