/*
 * Checks how DataModel and RgbPaletteModel judge their construction inputs, and how RgbColor
 * splits a 32-bit value into channels. The table-driven tests build one model per case, then
 * compare isValid, pixelType and palette with the case and tag any failure with its name. The
 * palette test gives an RgbPaletteModel to an Image and destroys the model before reading
 * anything, so the image must hold its own copy of the table.
 */
#include "image_kinds.h"

#include <gtest/gtest.h>

#include <array>

using namespace imgo_test;
using Imgo::DataModel;
using Imgo::RgbColor;
using Imgo::RgbPaletteModel;
using DataType = DataModelAttributes::DataType;
using BitsPerPixel = DataModelAttributes::BitsPerPixel;
using PixelType = DataModelAttributes::PixelType;

TEST(DataModel, ValidOnlyForMatchingCodes) {
    struct Case {
        const char* name;
        DataType data_type;
        BitsPerPixel code;
        int bits;
        bool valid;
        PixelType pixel_type;
    };
    // Only the first three rows have type, code and bit count agreeing. In the invalid rows the
    // expected pixel type still follows a known code, e.g. Rgba for the Rgba/ThirtyTwo model given
    // 8 bits, and is Byte for the unknown code 2.
    const Case cases[] = {
        {"bilevel 1 bit", DataType::Bilevel, BitsPerPixel::One, 1, true, PixelType::Bit},
        {"grey 8 bits", DataType::Grey, BitsPerPixel::Eight, 8, true, PixelType::Byte},
        {"rgba 32 bits", DataType::Rgba, BitsPerPixel::ThirtyTwo, 32, true, PixelType::Rgba},
        {"bit count not the code's", DataType::Rgba, BitsPerPixel::ThirtyTwo, 8, false,
         PixelType::Rgba},
        {"data type not the code's", DataType::Bilevel, BitsPerPixel::Eight, 8, false,
         PixelType::Byte},
        {"unknown bits code 2", DataType::Grey, static_cast<BitsPerPixel>(2), 16, false,
         PixelType::Byte},
        {"unknown data type 7", static_cast<DataType>(7), BitsPerPixel::Eight, 8, false,
         PixelType::Byte},
        {"indexed without a palette", DataType::Indexed, BitsPerPixel::Eight, 8, false,
         PixelType::Byte},
    };
    for (const Case& c : cases) {
        const DataModel model(c.data_type, c.code, c.bits);
        EXPECT_EQ(model.isValid(), c.valid) << c.name;
        EXPECT_EQ(model.pixelType(), c.pixel_type) << c.name;
        // A plain DataModel has no palette in any case, not even when the data type is Indexed.
        EXPECT_TRUE(model.palette().empty()) << c.name;
    }
}

TEST(RgbPaletteModel, ImageKeepsTheTableAfterTheModelIsGone) {
    std::array<RgbColor, 256> table{};
    for (int i = 0; i < 256; ++i)
        table[i] = RgbColor::from_value(0xFF000000u | static_cast<std::uint32_t>(i) << 16 | 7u);
    // One transparent entry shows that alpha is kept per entry and not forced opaque.
    table[254].a = 0;

    auto model = std::make_unique<RgbPaletteModel>(256, table.data());
    ASSERT_TRUE(model->isValid());
    EXPECT_EQ(model->dataType(), DataType::Indexed);
    Imgo::ImagePixel zero(model->pixelType());
    zero.setToZero();
    Imgo::Image image({4, 2}, *model, zero, DataModel::TileSize::WholeRows);
    // Destroying the model here means the palette checks below can only pass on a table the image
    // itself holds.
    model.reset();

    ASSERT_TRUE(image.isValid());
    ASSERT_EQ(image.palette().size(), 256u);
    EXPECT_EQ(image.palette()[3].r, 7);
    EXPECT_EQ(image.palette()[3].g, 0);
    EXPECT_EQ(image.palette()[3].b, 3);
    EXPECT_EQ(image.palette()[3].a, 0xFF);
    EXPECT_EQ(image.palette()[254].a, 0) << "transparent entry";
    // A 256-entry indexed model makes an 8-bit image.
    EXPECT_EQ(image.bits(), 8);
}

TEST(RgbPaletteModel, RejectsBadTables) {
    // 257 zeroed entries let the "more than 256" case point at a real array; the colours are
    // irrelevant because the count or the null pointer must refuse every case.
    const std::array<RgbColor, 257> table{};
    struct Case {
        const char* name;
        int count;
        const RgbColor* entries;
    };
    const Case cases[] = {
        {"no entries", 0, table.data()},
        {"more than 256", 257, table.data()},
        {"negative count", -1, table.data()},
        {"null table", 256, nullptr},
    };
    for (const Case& c : cases) {
        const RgbPaletteModel model(c.count, c.entries);
        EXPECT_FALSE(model.isValid()) << c.name;
        // A refused table leaves no partial palette behind.
        EXPECT_TRUE(model.palette().empty()) << c.name;
    }
}

TEST(RgbColor, FromValueIsBytesRgbaInMemory) {
    // The lowest byte of the value becomes r and the highest becomes a.
    const RgbColor color = RgbColor::from_value(0x44332211u);
    EXPECT_EQ(color.r, 0x11);
    EXPECT_EQ(color.g, 0x22);
    EXPECT_EQ(color.b, 0x33);
    EXPECT_EQ(color.a, 0x44);
}
