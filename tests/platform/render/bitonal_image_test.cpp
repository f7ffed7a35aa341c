/*
 * Tests ZD_Standard_Draw_DCI_Bitonal_Image on a Recording_Device. A device with a block action
 * gets a single block in its own bitonal format with a positive step of 2. Its bytes are
 * complemented when the given format gives set bits the other meaning. Without a block action the
 * image becomes one dot per pixel, valued as a palette index. Unknown formats and null bits throw
 * ZT_Error and draw nothing.
 */
#include "recording_device.h"

#include "odrin/exception.h"
#include "odrin/standard_draw.h"

#include <gtest/gtest.h>

#include <vector>

using render_test::Recording_Device;

namespace {

constexpr ZT_Bitonal_Format set_black{ZT_Bitonal_Format::set_bits_black};
constexpr ZT_Bitonal_Format set_color{ZT_Bitonal_Format::set_bits_color};

// A bitonal page whose set bits are black.
struct Bitonal_Device : Recording_Device {
    // Set bits mean black here, so images given in set_bits_color must be converted.
    Bitonal_Device() : Recording_Device(40, 40, ZT_Color_System_Bitonal) {
        options().set_bitonal_format(set_black);
        use_block_actions();
    }
};

TEST(StandardBitonalImage, ConvertsAForeignFormatForTheDevicesBlockAction) {
    // Ten pixels a row; the rows lie in memory bottom row first, so the
    // step is negative.
    const std::vector<std::uint8_t> memory{0xFF, 0xC0, 0xB0, 0x40};
    // top_row points at the second two-byte row, since ten pixels need two bytes. With a step of
    // -2 the next row is at memory.data().
    const std::uint8_t* top_row = memory.data() + 2;
    struct Case {
        const char* name;
        ZT_DCI_Point p1, p2;
        const std::uint8_t* bits;
        std::int32_t step;
        std::vector<std::uint8_t> top_row_first;
    };
    const std::vector<Case> cases = {
        {"rows upwards in memory", {5, 8}, {14, 7}, top_row, -2, {0xB0, 0x40, 0xFF, 0xC0}},
        {"corners given bottom right first",
         {14, 7},
         {5, 8},
         memory.data(),
         2,
         {0xFF, 0xC0, 0xB0, 0x40}},
    };
    for (const Case& c : cases) {
        Bitonal_Device device;
        ZD_Standard_Draw_DCI_Bitonal_Image(&device, ZT_Rendition{}, c.p1, c.p2, c.step, c.bits,
                                           set_color);
        ASSERT_EQ(device.blocks.size(), 1u) << c.name;
        const auto& block = device.blocks[0];
        // The block is in the device's format, not the format given.
        EXPECT_EQ(block.format_code, ZT_Bitonal_Format::set_bits_black) << c.name;
        EXPECT_TRUE(block.p1.x == c.p1.x && block.p1.y == c.p1.y && block.p2.x == c.p2.x &&
                    block.p2.y == c.p2.y)
            << c.name << ": corners as given";
        EXPECT_EQ(block.step, 2) << c.name;
        std::vector<std::uint8_t> inverted;
        for (std::uint8_t byte : c.top_row_first)
            inverted.push_back(static_cast<std::uint8_t>(~byte));
        // Every byte is complemented; for example 0xB0 becomes 0x4F.
        EXPECT_EQ(block.bytes, inverted) << c.name << ": a set bit changes meaning";
        EXPECT_TRUE(device.dots.empty()) << c.name;
    }
}

TEST(StandardBitonalImage, TheDevicesOwnFormatPassesUnchanged) {
    Bitonal_Device device;
    const std::vector<std::uint8_t> bits{0xA5};
    ZD_Standard_Draw_DCI_Bitonal_Image(&device, ZT_Rendition{}, {0, 0}, {7, 0}, 1, bits.data(),
                                       set_black);
    ASSERT_EQ(device.blocks.size(), 1u);
    // In the device's own format the block points at the caller's bytes.
    EXPECT_EQ(device.blocks[0].data, bits.data());
    EXPECT_EQ(device.blocks[0].bytes, bits);
}

TEST(StandardBitonalImage, WithoutABlockActionDrawsDotsInTheDevicesColours) {
    Recording_Device device(40, 40, ZT_Color_System_Indexed_8);
    ZT_Palette palette;
    palette.set_entry(0, 0xFFFFFFFFu);
    palette.set_entry(1, 0xFF000000u);
    palette.set_entry(2, 0xFFFF0000u);
    device.options().set_palette(palette);
    ZT_Rendition red;
    red.set_color(0xFFFF0000u);

    // Pixels 3 to 5 take the first three bits of 0xA0.
    const std::vector<std::uint8_t> bits{0xA0}; // 1 0 1
    ZD_Standard_Draw_DCI_Bitonal_Image(&device, red, {3, 6}, {5, 6}, 1, bits.data(), set_color);
    ASSERT_EQ(device.dots.size(), 3u);
    // Set bits take the rendition's red, which is palette index 2. Clear bits become index 1,
    // which is black.
    const std::vector<std::uint32_t> expected{2, 1, 2}; // set bits red, clear bits black
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(device.dots[i].x, 3 + std::int32_t(i));
        EXPECT_EQ(device.dots[i].y, 6);
        EXPECT_EQ(device.dots[i].value, expected[i]) << "pixel " << i;
    }
}

TEST(StandardBitonalImage, RefusesUnknownFormatsAndMissingBits) {
    Bitonal_Device device;
    const std::uint8_t bits = 0xFF;
    // A default-built format is refused.
    EXPECT_THROW(ZD_Standard_Draw_DCI_Bitonal_Image(&device, ZT_Rendition{}, {0, 0}, {7, 0}, 1,
                                                    &bits, ZT_Bitonal_Format{}),
                 ZT_Error);
    EXPECT_THROW(ZD_Standard_Draw_DCI_Bitonal_Image(&device, ZT_Rendition{}, {0, 0}, {7, 0}, 1,
                                                    nullptr, set_color),
                 ZT_Error);
    EXPECT_TRUE(device.blocks.empty());
}

} // namespace
