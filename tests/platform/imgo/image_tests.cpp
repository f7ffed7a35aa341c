/*
 * Checks Image construction, validity and storage accounting, context creation, clear values and
 * the initial pixel. StorageLimit and Imgo::testing::live_storage_bytes set and observe how much
 * storage images hold, and pixels are checked by reading rows back through row readers. The test
 * for an image larger than the machine reads the Linux overcommit mode and memory totals from
 * /proc and skips when every mapping would be granted.
 */
#include "image_kinds.h"
#include "read_back.h"

#include <imgo/testing.h>

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>

using namespace imgo_test;
using Imgo::DataModel;
using Imgo::Image;
using Imgo::ImageContext;
using Imgo::ImagePixel;
using PixelType = DataModelAttributes::PixelType;

TEST(Image, InvalidWithoutUsableStorageOrInputs) {
    struct Case {
        const char* name;
        Kind kind;
        Imgo::Size size;
        DataModel::TileSize tile_size;
        PixelType initial_type;
        std::size_t more_storage;
        bool valid;
    };
    const auto rows = DataModel::TileSize::WholeRows;
    // "storage just fits" needs 10 rows × 10 pixels × 4 bytes = 400 bytes, so a limit of 399 must
    // be refused. The other invalid cases each break a single input: width, height, tile size,
    // initial pixel type or total size.
    const Case cases[] = {
        {"plain 32-bit", kRgba, {10, 10}, rows, PixelType::Rgba, kUnlimited, true},
        {"storage just fits", kRgba, {10, 10}, rows, PixelType::Rgba, 400, true},
        {"storage refused", kRgba, {10, 10}, rows, PixelType::Rgba, 399, false},
        {"zero width", kGrey, {0, 10}, rows, PixelType::Byte, kUnlimited, false},
        {"negative height", kBilevel, {10, -1}, rows, PixelType::Bit, kUnlimited, false},
        {"unknown tile size",
         kGrey,
         {10, 10},
         static_cast<DataModel::TileSize>(4),
         PixelType::Byte,
         kUnlimited,
         false},
        {"initial pixel of another type",
         kGrey,
         {10, 10},
         rows,
         PixelType::Rgba,
         kUnlimited,
         false},
        {"size beyond any storage",
         kRgba,
         {INT_MAX, INT_MAX},
         rows,
         PixelType::Rgba,
         kUnlimited,
         false},
    };
    for (const Case& c : cases) {
        // Applies per case and goes back to unlimited when the iteration ends; kUnlimited stays
        // SIZE_MAX instead of overflowing.
        const StorageLimit limit(c.more_storage);
        const DataModel model(c.kind.data_type, c.kind.code, c.kind.bits);
        ImagePixel initial(c.initial_type);
        initial.setToZero();
        Image image(c.size, model, initial, c.tile_size);

        EXPECT_EQ(image.isValid(), c.valid) << c.name;
        // An invalid image must refuse both a write context and a row reader.
        EXPECT_EQ(write_context(image) != nullptr, c.valid) << c.name;
        EXPECT_EQ(image.createRowReader(c.size, {0, 0}) != nullptr, c.valid) << c.name;
        // clear is called on invalid images too and must do no harm there.
        image.clear(); // harmless either way
    }
}

// The kernel's commit check refuses a mapping beyond memory and swap, unless
// it is set to grant every mapping.
TEST(Image, LargerThanTheMachineIsInvalid) {
    std::ifstream overcommit("/proc/sys/vm/overcommit_memory");
    // Starts at 1, so an unreadable file also skips the test.
    int mode = 1;
    overcommit >> mode;
    if (mode == 1)
        GTEST_SKIP() << "the kernel grants every mapping";
    std::ifstream meminfo("/proc/meminfo");
    std::size_t machine_kib = 0;
    // Each line of meminfo is a name, a KiB count and a rest of line that is skipped; only total
    // memory and swap are summed.
    for (std::string name; meminfo >> name;) {
        std::size_t kib = 0;
        meminfo >> kib;
        meminfo.ignore(SIZE_MAX, '\n');
        if (name == "MemTotal:" || name == "SwapTotal:")
            machine_kib += kib;
    }
    ASSERT_GT(machine_kib, 0u);
    constexpr int width = 1 << 16; // rows of 256 KiB
    // Rows of 65536 RGBA pixels are 256 KiB each, so the image is about twice memory plus swap.
    // For example, 16,777,216 KiB gives 131,072 + 1 rows.
    const int height = static_cast<int>(machine_kib * 2 / 256 + 1);

    const std::size_t before = Imgo::testing::live_storage_bytes();
    const auto image = make_image(kRgba, {width, height});
    EXPECT_FALSE(image->isValid());
    // A refused image holds no storage afterwards.
    EXPECT_EQ(Imgo::testing::live_storage_bytes(), before);
}

TEST(Image, InvalidModelMakesInvalidImage) {
    // A Grey data type with the 32-bit code is a mismatched model, so the image built on it must
    // be invalid.
    const DataModel model(DataModelAttributes::DataType::Grey,
                          DataModelAttributes::BitsPerPixel::ThirtyTwo, 32);
    ImagePixel zero(model.pixelType());
    zero.setToZero();
    const Image image({4, 4}, model, zero, DataModel::TileSize::WholeRows);
    EXPECT_FALSE(image.isValid());
}

TEST(Image, StorageIsHeldForTheImageLifetimeOnly) {
    const std::size_t before = Imgo::testing::live_storage_bytes();
    {
        const auto image = make_image(kRgba, {100, 30});
        ASSERT_TRUE(image->isValid());
        EXPECT_EQ(image->rowBytes(), 400u);
        // 100 RGBA pixels give 400 bytes per row with no padding; 30 rows hold 12,000 bytes.
        EXPECT_EQ(Imgo::testing::live_storage_bytes(), before + 400u * 30u);
    }
    EXPECT_EQ(Imgo::testing::live_storage_bytes(), before);
}

TEST(Image, ContextOnlyForWriteAccessAndItsVersion) {
    const auto image = make_image(kGrey, {4, 4});
    // Version 4 is accepted here; an access value of 0 and version 3 both give null.
    EXPECT_NE(image->createContext(ImageContext::Access::Write, 4), nullptr);
    EXPECT_EQ(image->createContext(static_cast<ImageContext::Access>(0), 4), nullptr);
    EXPECT_EQ(image->createContext(ImageContext::Access::Write, 3), nullptr);
}

// Odd widths leave padding in every kind; clearing must not set it.
TEST(Image, ClearFillsEveryPixelWithTheClearValueAndLeavesPaddingZero) {
    struct Case {
        Kind kind;
        std::uint32_t value;
        std::vector<std::uint8_t> row; // one whole row, padding included
    };
    // At width 11, a 1-bit row is 0xFF and three bits 0xE0, padded with zeros to 4 bytes. A grey
    // row is 11 bytes plus one zero pad byte.
    const Case cases[] = {
        {kBilevel, 1, {0xFF, 0xE0, 0x00, 0x00}},
        {kGrey, 0xAB, {0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0xAB, 0x00}},
    };
    for (const Case& c : cases) {
        const auto image = make_image(c.kind, {11, 3});
        ImagePixel pixel(image->pixelType());
        pixel.setValue(c.value);
        ASSERT_TRUE(image->setClearValue(pixel)) << c.kind.name;
        image->clear();
        for (const Row& row : read_all_rows(*image))
            EXPECT_EQ(row, c.row) << c.kind.name;
    }

    const auto rgba = make_image(kRgba, {3, 2});
    ImagePixel pixel(PixelType::Rgba);
    pixel.setValue(0x44332211u);
    ASSERT_TRUE(rgba->setClearValue(pixel));
    rgba->clear();
    // Three RGBA pixels fill 12 bytes exactly, so no padding follows.
    const Row expected = {0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44};
    for (const Row& row : read_all_rows(*rgba))
        EXPECT_EQ(row, expected);
}

TEST(Image, ClearToZeroWipesWrittenPixels) {
    for (const Kind& kind : kAllKinds) {
        // At 4100 pixels the 8-bit and 32-bit rows are longer than a 4096-byte page.
        const auto image = make_image(kind, {4100, 3}); // rows longer than a memory page
        const auto context = write_context(*image);
        // Only the put that matches the kind writes, so the last pixel becomes non-zero in each
        // kind.
        context->put1(4099, 2, 1);
        context->put8(4099, 2, 9);
        context->put32(4099, 2, 9);
        ASSERT_NE(read_pixel(*image, 4099, 2), 0u) << kind.name;
        image->clear();
        EXPECT_TRUE(all_zero(*image)) << kind.name;

        // A cleared image written again, by rows this time, is cleared again.
        const std::uint8_t ones[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        // One pixel at column 0 of row 1; four 0xFF bytes cover the 32-bit kind, and the 1-bit
        // kind takes only the top bit.
        context->putRow(1, 0, 1, ones);
        ASSERT_NE(read_pixel(*image, 0, 1), 0u) << kind.name;
        image->clear();
        EXPECT_TRUE(all_zero(*image)) << kind.name << " after a second clear";
    }
}

TEST(Image, InitialPixelFillsTheNewImage) {
    const DataModel model(kGrey.data_type, kGrey.code, kGrey.bits);
    ImagePixel initial(model.pixelType());
    // The grey image keeps only the low byte, so 0x1FF reads back as 0xFF.
    initial.setValue(0x1FF); // only the low byte counts
    const Image image({3, 2}, model, initial, DataModel::TileSize::WholeRows);
    EXPECT_EQ(read_pixel(image, 2, 1), 0xFFu);
}

TEST(Image, ClearValueOfAnotherTypeIsRefused) {
    const auto image = make_image(kGrey, {2, 2});
    ImagePixel other(PixelType::Rgba);
    other.setValue(5);
    EXPECT_FALSE(image->setClearValue(other));
    // After the refusal the clear value is still the zero Byte pixel from make_image, so the clear
    // below leaves zeros.
    EXPECT_EQ(image->clearValue().type(), PixelType::Byte);
    image->clear();
    EXPECT_TRUE(all_zero(*image));
}

TEST(Image, ClearToZeroAfterAnotherClearValue) {
    const auto image = make_image(kGrey, {5, 2});
    ImagePixel pixel(PixelType::Byte);
    pixel.setValue(7);
    ASSERT_TRUE(image->setClearValue(pixel));
    image->clear();
    pixel.setToZero();
    // A zero clear value after a non-zero one must still rewrite every pixel written by the
    // earlier clear.
    ASSERT_TRUE(image->setClearValue(pixel));
    image->clear();
    EXPECT_TRUE(all_zero(*image));
}
