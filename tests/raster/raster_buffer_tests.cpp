/*
 * Exercises Raster_Buffer, the holder of one page image. Each test builds images in up to four
 * forms (8-bit palette, bitonal, 8-bit grey, 32-bit), writes through the single-pixel puts, spans
 * and putRow, and checks the bytes with the read_back helpers. Imgo::testing::live_storage_bytes
 * and StorageLimit count and cap image storage, which shows whether a re-creation frees the old
 * image before allocating, whether release and the destructor give everything back, and what a
 * failed creation leaves for callers to test. The last test makes an A0 page at 720 dpi and
 * watches resident memory through /proc/self/statm.
 */
#include "raster_buffer.h"
#include "read_back.h"

#include <imgo/testing.h>

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <thread>
#include <vector>

using imgo_test::all_zero;
using imgo_test::kUnlimited;
using imgo_test::read_all_rows;
using imgo_test::read_pixel;
using imgo_test::Row;
using imgo_test::StorageLimit;

namespace {

// Entry i is opaque, with red and blue both i and green 255 - i. Entry 9 is therefore (9, 246, 9,
// 255), as the palette test checks. Because red and blue are equal, that check holds whichever end
// of the value from_value takes red from.
Raster_Buffer::Palette test_palette() {
    Raster_Buffer::Palette table{};
    for (std::uint32_t i = 0; i < table.size(); ++i)
        table[i] = Imgo::RgbColor::from_value(0xFF000000u | i << 16 | (255 - i) << 8 | i);
    return table;
}

// The image forms the holder makes.
struct Form {
    const char* name;
    bool indexed;
    std::int32_t kind;
    std::int32_t data_type;
    int bits;
};
constexpr Form kIndexed8{"8-bit palette", true, 0, 0, 8};
constexpr Form kBitonal{"bitonal", false, 0, 0, 1};
constexpr Form kGrey8{"8-bit", false, 1, 1, 8};
constexpr Form kRgb32{"32-bit", false, 3, 3, 32};
constexpr Form kAllForms[] = {kIndexed8, kBitonal, kGrey8, kRgb32};

// The indexed form always gets test_palette(); the other forms pass their two codes straight to
// create().
void make(Raster_Buffer& holder, const Form& form, std::int32_t width, std::int32_t height) {
    if (form.indexed)
        holder.create_indexed8(width, height, test_palette());
    else
        holder.create(width, height, form.kind, form.data_type);
}

// Writes a non-zero value with the put that matches the pixel width, so a later all_zero check
// shows that the old contents did not survive.
void put_ink(Raster_Buffer& holder, int bits, std::int32_t x, std::int32_t y) {
    switch (bits) {
    case 1:
        holder.put1(x, y, 1);
        return;
    case 8:
        holder.put8(x, y, 0x5A);
        return;
    default:
        holder.put32(x, y, 0xFF0000FFu);
    }
}

bool holds_working_image(const Raster_Buffer& holder) {
    return holder.has_image() && holder.get_image()->isValid() && holder.has_context();
}

// The second field of statm is the count of resident pages, scaled here by 4096-byte pages. If the
// file cannot be read, both fields stay 0 and the result is 0.
std::size_t resident_bytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4096;
}

} // namespace

TEST(Raster_Buffer, NewImageIsAllZeroInEveryForm) {
    for (const Form& form : kAllForms) {
        Raster_Buffer holder;
        make(holder, form, 37, 5);
        ASSERT_TRUE(holds_working_image(holder)) << form.name;
        EXPECT_EQ(holder.get_width(), 37) << form.name;
        EXPECT_EQ(holder.get_height(), 5) << form.name;
        EXPECT_EQ(holder.get_image()->bits(), form.bits) << form.name;
        EXPECT_EQ(holder.get_image()->size().width, 37) << form.name;
        EXPECT_EQ(holder.get_image()->size().height, 5) << form.name;
        // This all_zero is the imgo_test one brought in by the using declaration, applied to the
        // whole image.
        EXPECT_TRUE(all_zero(*holder.get_image())) << form.name;
    }
}

TEST(Raster_Buffer, PaletteImageShowsTheTableWithItsTransparentEntry) {
    Raster_Buffer::Palette table = test_palette();
    table[254].a = 0;
    Raster_Buffer holder;
    holder.create_indexed8(4, 4, table);
    ASSERT_TRUE(holds_working_image(holder));
    const auto palette = holder.get_image()->palette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[9].r, 9);
    EXPECT_EQ(palette[9].g, 246);
    EXPECT_EQ(palette[9].b, 9);
    EXPECT_EQ(palette[9].a, 255);
    // The zero alpha set on entry 254 must reach the image's palette unchanged.
    EXPECT_EQ(palette[254].a, 0);
    EXPECT_EQ(holder.get_image()->dataType(), Imgo::DataModelAttributes::DataType::Indexed);
}

// With no room beyond the first image, the second creation succeeds only when
// the first image is gone before the new one is made.
TEST(Raster_Buffer, SecondCreationReleasesTheFirstImageBeforeMakingTheNew) {
    for (const Form& form : kAllForms) {
        const std::size_t before = Imgo::testing::live_storage_bytes();
        Raster_Buffer holder;
        make(holder, form, 64, 64);
        ASSERT_TRUE(holds_working_image(holder)) << form.name;
        // The storage one 64x64 image of this form takes, measured against the count before the
        // holder existed.
        const std::size_t one_image = Imgo::testing::live_storage_bytes() - before;
        put_ink(holder, form.bits, 3, 3);

        {
            // Allows no storage beyond what is already live until the end of this block, so making
            // the second image succeeds only if the first has already been freed.
            const StorageLimit no_more(0);
            make(holder, form, 64, 64);
        }
        ASSERT_TRUE(holds_working_image(holder)) << form.name;
        // Exactly one image's worth remains: the old image is gone and was not kept alongside the
        // new one.
        EXPECT_EQ(Imgo::testing::live_storage_bytes() - before, one_image) << form.name;
        EXPECT_TRUE(all_zero(*holder.get_image())) << form.name;
    }
}

TEST(Raster_Buffer, ReleaseEmptiesTheHolderAndKeepsTheSize) {
    const std::size_t before = Imgo::testing::live_storage_bytes();
    Raster_Buffer holder;
    holder.release(); // empty holder
    EXPECT_FALSE(holder.has_image());
    EXPECT_FALSE(holder.has_context());

    holder.create(20, 10, 3, 3);
    ASSERT_TRUE(holds_working_image(holder));
    // Two rounds show that releasing an already empty holder changes nothing, and that the width
    // and height survive the release.
    for (int round = 0; round < 2; ++round) {
        holder.release();
        EXPECT_FALSE(holder.has_image()) << "round " << round;
        EXPECT_FALSE(holder.has_context()) << "round " << round;
        EXPECT_EQ(holder.get_image(), nullptr) << "round " << round;
        EXPECT_EQ(holder.get_width(), 20) << "round " << round;
        EXPECT_EQ(holder.get_height(), 10) << "round " << round;
        EXPECT_EQ(Imgo::testing::live_storage_bytes(), before) << "round " << round;
    }
    holder.put32(0, 0, 1); // a put on an empty holder is harmless
    holder.putRow(0, 0, 1, "x");
}

TEST(Raster_Buffer, DestructorReleasesTheImage) {
    const std::size_t before = Imgo::testing::live_storage_bytes();
    {
        Raster_Buffer holder;
        holder.create(20, 10, 0, 0);
        ASSERT_GT(Imgo::testing::live_storage_bytes(), before);
    }
    EXPECT_EQ(Imgo::testing::live_storage_bytes(), before);
}

// What page start tests after a creation: the image, its validity, the context.
TEST(Raster_Buffer, FailedCreationLeavesWhatCallersTest) {
    // more_storage caps the storage allowed beyond what is live; image and valid give the
    // has_image and isValid results expected after the second creation.
    struct Case {
        const char* name;
        std::int32_t width, height, kind, data_type;
        std::size_t more_storage;
        bool image, valid;
    };
    // "storage refused" allows 39,999 more bytes, one short of the 40,000 that 100 x 100 pixels of
    // 4 bytes need. With kind codes 2 and -1 no image object exists at all; in every other case
    // one exists but is invalid.
    const Case cases[] = {
        {"kind code 2", 8, 8, 2, 1, kUnlimited, false, false},
        {"kind code -1", 8, 8, -1, 0, kUnlimited, false, false},
        {"data type not the kind's", 8, 8, 3, 0, kUnlimited, true, false},
        {"storage refused", 100, 100, 3, 3, 100 * 100 * 4 - 1, true, false},
        {"zero width", 0, 8, 1, 1, kUnlimited, true, false},
        {"size beyond any storage", INT_MAX, INT_MAX, 3, 3, kUnlimited, true, false},
    };
    for (const Case& c : cases) {
        const StorageLimit limit(c.more_storage);
        Raster_Buffer holder;
        holder.create(8, 8, 1, 1); // the next creation replaces it in any case
        holder.create(c.width, c.height, c.kind, c.data_type);
        EXPECT_EQ(holder.has_image(), c.image) << c.name;
        if (holder.has_image()) {
            EXPECT_EQ(holder.get_image()->isValid(), c.valid) << c.name;
        }
        // The 8x8 image from the line above had a context, so every failed creation must also drop
        // the old context.
        EXPECT_FALSE(holder.has_context()) << c.name;
        holder.put8(0, 0, 1); // nothing to write to, nothing happens
    }
}

TEST(Raster_Buffer, SpansWriteValueIToColumnXPlusI) {
    Raster_Buffer grey;
    grey.create(6, 2, 1, 1);
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    grey.put8_span(1, 1, 4, bytes);
    grey.put8_span(4, 0, 4, bytes); // runs off the right edge
    grey.put8_span(0, 0, 0, bytes);
    grey.put8_span(0, 0, -3, bytes);
    grey.put8_span(0, 0, 4, nullptr);
    grey.put8_span(INT_MAX - 1, 0, 4, bytes); // no column past the largest
    // Rows read back as 8 bytes for a width of 6. Row 1 holds 1 to 4 in columns 1 to 4; row 0 gets
    // only 1 and 2, in columns 4 and 5. The zero and negative counts, the null source and the
    // start at INT_MAX - 1 add nothing.
    EXPECT_EQ(read_all_rows(*grey.get_image()),
              (std::vector<Row>{{0, 0, 0, 0, 1, 2, 0, 0}, {0, 1, 2, 3, 4, 0, 0, 0}}));

    Raster_Buffer rgb;
    rgb.create(3, 1, 3, 3);
    const std::uint32_t pixels[] = {0x04030201u, 0x08070605u};
    rgb.put32_span(1, 0, 2, pixels);
    rgb.put32_span(0, 0, 0, pixels);
    // Pixel 1 holds 0x04030201 and pixel 2 holds 0x08070605, laid out as the bytes 1 to 4 and 5 to
    // 8.
    EXPECT_EQ(read_all_rows(*rgb.get_image()),
              (std::vector<Row>{{0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8}}));
}

// Spans are cut at the image's edges; a span of the other pixel width, like
// a single put of it, writes nothing.
TEST(Raster_Buffer, SpansStayInsideTheImageAndItsPixelWidth) {
    const std::uint8_t bytes[] = {1, 2, 3, 4};
    const std::uint32_t pixels[] = {0x04030201u, 0x08070605u};
    Raster_Buffer grey;
    grey.create(3, 2, 1, 1);
    grey.put8_span(-2, 0, 4, bytes); // the first two lie left of the image
    grey.put8_span(0, 2, 4, bytes);  // below the last row
    grey.put8_span(0, -1, 4, bytes);
    grey.put32_span(0, 1, 2, pixels);
    // Of the span starting at -2, only values 3 and 4 land, in columns 0 and 1; the rows at 2 and
    // -1 and the 32-bit span into grey leave everything else zero.
    EXPECT_EQ(read_all_rows(*grey.get_image()), (std::vector<Row>{{3, 4, 0, 0}, {0, 0, 0, 0}}));

    Raster_Buffer rgb;
    rgb.create(2, 1, 3, 3);
    rgb.put8_span(0, 0, 4, bytes);
    rgb.put32_span(-1, 0, 2, pixels);
    // The 8-bit span into the 32-bit image writes nothing, and the pixel at column -1 is dropped,
    // so only column 0 receives 0x08070605.
    EXPECT_EQ(read_all_rows(*rgb.get_image()), (std::vector<Row>{{5, 6, 7, 8, 0, 0, 0, 0}}));
}

// A non-square image tells row and column apart.
TEST(Raster_Buffer, PutRowTakesColumnThenRow) {
    Raster_Buffer grey;
    grey.create(8, 4, 1, 1);
    const std::uint8_t bytes[] = {7, 9};
    grey.putRow(1, 3, 2, bytes);
    EXPECT_EQ(read_pixel(*grey.get_image(), 1, 3), 7u);
    EXPECT_EQ(read_pixel(*grey.get_image(), 2, 3), 9u);
    EXPECT_EQ(read_pixel(*grey.get_image(), 3, 1), 0u);

    Raster_Buffer bitonal;
    bitonal.create(40, 3, 0, 0);
    const std::uint8_t bits[] = {0xA0};
    // Bits 1,0,1 go to columns 33 to 35. Byte 4 covers columns 32 to 39 with the most significant
    // bit first, so columns 33 and 35 set 0x40 | 0x10 = 0x50.
    bitonal.putRow(33, 2, 3, bits);
    EXPECT_EQ(read_all_rows(*bitonal.get_image())[2],
              (Row{0x00, 0x00, 0x00, 0x00, 0x50, 0x00, 0x00, 0x00}));
}

TEST(Raster_Buffer, PutsWriteThroughTheContext) {
    Raster_Buffer bitonal;
    bitonal.create(10, 2, 0, 0);
    // Each put targets the last column of the last row, the farthest pixel the context must still
    // reach.
    bitonal.put1(9, 1, 1);
    EXPECT_EQ(read_pixel(*bitonal.get_image(), 9, 1), 1u);

    Raster_Buffer indexed;
    indexed.create_indexed8(10, 2, test_palette());
    indexed.put8(9, 1, 254);
    EXPECT_EQ(read_pixel(*indexed.get_image(), 9, 1), 254u);

    Raster_Buffer rgb;
    rgb.create(10, 2, 3, 3);
    rgb.put32(9, 1, 0x80FF0102u);
    EXPECT_EQ(read_pixel(*rgb.get_image(), 9, 1), 0x80FF0102u);
}

// A0 at 720 dpi: 23,840 x 33,704 pixels, 3.2 GB at 32 bits. Its memory comes
// in by itself once made, so that drawing meets few page faults, and
// clearing keeps it there while every chunk the clear is shared out in goes
// back to zero.
TEST(Raster_Buffer, LargestPageIsMadeReadyAndClearsToZero) {
    constexpr std::int32_t width = 23840, height = 33704;
    // 23,840 x 4 x 33,704 = 3,214,013,440 bytes, computed in size_t because it would overflow
    // 32-bit int.
    constexpr std::size_t image_bytes = std::size_t{width} * 4 * height;
    const std::size_t resident_before = resident_bytes();
    Raster_Buffer holder;
    holder.create(width, height, 3, 3);
    ASSERT_TRUE(holds_working_image(holder));
    // Not a speed test: the bound only ends the wait should it never come.
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    // Polls until resident memory has grown by the whole image, since it comes in after create
    // returns rather than during it.
    while (resident_bytes() - resident_before < image_bytes &&
           std::chrono::steady_clock::now() < give_up)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_GE(resident_bytes() - resident_before, image_bytes);

    const Imgo::Image& image = *holder.get_image();
    struct Place {
        std::int32_t x, y;
    };
    // The centre, both edge columns every height/64 = 526 rows (y = 0 to 33,664), and the two
    // corners of the last row, which the loop's step never reaches.
    std::vector<Place> places{{width / 2, height / 2}};
    for (std::int32_t y = 0; y < height; y += height / 64)
        places.insert(places.end(), {{0, y}, {width - 1, y}});
    places.insert(places.end(), {{0, height - 1}, {width - 1, height - 1}});
    for (const Place p : places) {
        // Every probed pixel must still be zero before it is inked, which also checks the fresh
        // page at its far edges.
        EXPECT_EQ(read_pixel(image, p.x, p.y), 0u) << p.x << ", " << p.y;
        holder.put32(p.x, p.y, 0xFF010203u);
    }
    EXPECT_EQ(read_pixel(image, width - 1, height - 1), 0xFF010203u);

    holder.get_image()->clear();
    for (const Place p : places)
        EXPECT_EQ(read_pixel(image, p.x, p.y), 0u) << "cleared " << p.x << ", " << p.y;
    // Clearing writes zeros into memory that stays resident; it does not hand the pages back.
    EXPECT_GE(resident_bytes() - resident_before, image_bytes);

    // Column width is one past the last column; the write must be dropped, so the start of the
    // last row stays as the clear left it.
    holder.put32(width, height - 1, 1); // just outside
    EXPECT_EQ(read_pixel(image, 0, height - 1), 0u);
}
