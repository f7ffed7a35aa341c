/*
 * Checks HollowImages, a scoped object: images made while one is alive store a single row that
 * stands for every row. The first test builds a page far larger than memory for each kind, under a
 * storage limit of about one row, and expects a write to the last row to read back at every row.
 * The second expects a hollow image to start filled with its initial pixel, nesting to keep the
 * outer scope in effect, and images made after the scope to get full storage again.
 */
#include "image_kinds.h"
#include "read_back.h"

#include <imgo/hollow_images.h>

#include <gtest/gtest.h>

using namespace imgo_test;

// A page larger than any machine's memory, held as one row that every row
// of it is: writes anywhere land there, and reads find it at every row.
TEST(HollowImage, HoldsOneRowForAllItsRows) {
    // 100,000 × 300,000 × 4 bytes is 1.2 × 10^11 bytes.
    const Imgo::Size page{100'000, 300'000}; // 120 GB of 32-bit pixels
    for (const Kind& kind : kAllKinds) {
        SCOPED_TRACE(kind.name);
        // 400,000 bytes for one 32-bit row plus 64 spare; the 1-bit and 8-bit rows are smaller, so
        // this limit lets each kind hold one row.
        const StorageLimit one_row(page.width * 4 + 64); // and the readers' buffers
        std::unique_ptr<Imgo::Image> image;
        {
            const Imgo::HollowImages hollow;
            // The image is made inside the block and used after HollowImages ends, so it stays
            // hollow for its whole life.
            image = make_image(kind, page);
        }
        ASSERT_TRUE(image->isValid());
        EXPECT_EQ(image->size().width, page.width);
        EXPECT_EQ(image->size().height, page.height);
        image->clear();

        const auto context = write_context(*image);
        ASSERT_NE(context, nullptr);
        // Only the put that matches the kind's pixel width writes; the other two are ignored, so
        // `written` picks the value of the matching one.
        context->put1(7, page.height - 1, 1);
        context->put8(7, page.height - 1, 0x5A);
        context->put32(7, page.height - 1, 0x11223344u);
        // Row page.height is one past the last row, so this write must not reach the shared row.
        context->put32(7, page.height, 0xFFFFFFFFu); // below the page: nothing
        const std::uint32_t written = kind.bits == 1 ? 1 : kind.bits == 8 ? 0x5A : 0x11223344u;
        EXPECT_EQ(read_pixel(*image, 7, 0), written);
        EXPECT_EQ(read_pixel(*image, 7, page.height / 2), written);
        EXPECT_EQ(read_pixel(*image, 6, page.height - 1), 0u);

        // Three rows are asked from height - 2, but only two rows remain on the page.
        const auto reader = image->createRowReader({8, 3}, {0, page.height - 2});
        ASSERT_NE(reader, nullptr);
        EXPECT_NE(reader->nextRow(), nullptr);
        EXPECT_NE(reader->nextRow(), nullptr);
        EXPECT_EQ(reader->nextRow(), nullptr) << "clipped to the page's last row";
    }
}

TEST(HollowImage, OnlyWhileAskedAndFilledWithItsInitialPixel) {
    {
        const Imgo::HollowImages outer;
        { const Imgo::HollowImages inner; }
        const Imgo::DataModel model(kGrey.data_type, kGrey.code, kGrey.bits);
        Imgo::ImagePixel grey(model.pixelType());
        grey.setValue(0x80);
        const Imgo::Image filled({5, 1000}, model, grey, Imgo::DataModel::TileSize::WholeRows);
        ASSERT_TRUE(filled.isValid());
        EXPECT_EQ(read_pixel(filled, 4, 999), 0x80u);
        const std::size_t held_before = Imgo::testing::live_storage_bytes();
        const auto nested = make_image(kGrey, {5, 1000});
        // 8 bytes is one row of 5 grey pixels padded to 8, instead of 8 × 1000 for the whole
        // image.
        EXPECT_EQ(Imgo::testing::live_storage_bytes(), held_before + 8)
            << "hollow after a nested end";
    }
    const std::size_t held_before = Imgo::testing::live_storage_bytes();
    const auto whole = make_image(kGrey, {5, 1000});
    EXPECT_EQ(Imgo::testing::live_storage_bytes(), held_before + 8 * 1000);
    // After the scope, writing row 10 leaves row 11 zero, so each row has its own storage.
    write_context(*whole)->put8(0, 10, 1);
    EXPECT_EQ(read_pixel(*whole, 0, 11), 0u);
}
