/*
 * Checks ZD_Standard_Draw_DCI_Image, which converts a shared image to the colour system of the
 * device and hands it to the matching block action in one call, or draws dot by dot when no block
 * action is set. image_data builds the image descriptions, bytes_of turns expected colours into
 * block bytes, and four_colour_palette gives the device palette used for nearest-entry matching.
 * Images the drawing cannot read throw code 110, and nothing reaches the device.
 */
#include "recording_device.h"

#include "odrin/exception.h"
#include "odrin/standard_draw.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

using render_test::Recording_Device;

namespace {

constexpr std::uint32_t black = 0xFF000000u, white = 0xFFFFFFFFu, red = 0xFFFF0000u,
                        blue = 0xFF0000FFu;

ZT_Shared_Image_Data image_data(std::int32_t kind, std::int32_t width, std::int32_t height,
                                const void* pixels, std::int32_t stride,
                                const std::uint32_t* palette = nullptr) {
    // Starts from a zeroed description, so unset fields stay zero.
    ZT_Shared_Image_Data data{};
    data.kind = kind;
    data.width = width;
    data.height = height;
    data.pixels = pixels;
    data.stride = stride;
    data.palette = palette;
    return data;
}

std::vector<std::uint8_t> bytes_of(const std::vector<std::uint32_t>& colors) {
    std::vector<std::uint8_t> bytes(colors.size() * 4);
    // Copies the words in host byte order, the same layout an RGB block holds in memory.
    std::memcpy(bytes.data(), colors.data(), bytes.size());
    return bytes;
}

// White, black, red and blue at codes 0 .. 3, the codes the 8-bit case expects.
ZT_Palette four_colour_palette() {
    ZT_Palette palette;
    palette.set_entry(0, white);
    palette.set_entry(1, black);
    palette.set_entry(2, red);
    palette.set_entry(3, blue);
    return palette;
}

TEST(StandardImage, DrawsThroughTheBlockActionOfTheDevicesColourSystem) {
    // 3 x 2, one line of padding bytes between lines for the 32-bit image.
    const std::vector<std::uint32_t> colors{red, white, black, 0, blue, 0xFF0100FEu, black, 0};
    // Entries past index 3 are zero.
    const std::uint32_t palette_colors[256] = {white, black, red, blue};
    const std::vector<std::uint8_t> indices{2, 0, 1, 3, 2, 1};

    struct Case {
        const char* name;
        ZT_Color_System system;
        ZT_Shared_Image_Data data;
        std::int32_t step;
        std::vector<std::uint8_t> block;
    };
    // The 8-bit case maps 0xFF0100FE to blue (3), its nearest palette entry. The block step is the
    // packed line size: 12 bytes for three RGB pixels, 3 for indices and 1 for three bits.
    const std::vector<Case> cases = {
        {"32-bit image on an RGB page", ZT_Color_System_RGB_32,
         image_data(ZT_Shared_Image_Data::kind_rgb_32, 3, 2, colors.data(), 16), 12,
         bytes_of({red, white, black, blue, 0xFF0100FEu, black})},
        {"indexed image on an RGB page", ZT_Color_System_RGB_32,
         image_data(ZT_Shared_Image_Data::kind_indexed_8, 3, 2, indices.data(), 3, palette_colors),
         12, bytes_of({red, white, black, blue, red, black})},
        {"32-bit image on an 8-bit page: nearest entries",
         ZT_Color_System_Indexed_8,
         image_data(ZT_Shared_Image_Data::kind_rgb_32, 3, 2, colors.data(), 16),
         3,
         {2, 0, 1, 3, 3, 1}},
        {"32-bit image on a bitonal page: black is set",
         ZT_Color_System_Bitonal,
         image_data(ZT_Shared_Image_Data::kind_rgb_32, 3, 2, colors.data(), 16),
         1,
         {0x20, 0x20}},
    };
    for (const Case& c : cases) {
        Recording_Device device(40, 40, c.system);
        device.options().set_palette(four_colour_palette());
        device.options().set_bitonal_format({ZT_Bitonal_Format::set_bits_black});
        device.use_block_actions();
        const ZT_Shared_Image image{const_cast<ZT_Shared_Image_Data*>(&c.data)};
        ZD_Standard_Draw_DCI_Image(&device, ZT_Rendition{}, {10, 20, 0}, image);
        ASSERT_EQ(device.blocks.size(), 1u) << c.name;
        const auto& block = device.blocks[0];
        // The given point is the top-left and lines go down, so a 3 x 2 image at (10, 20) ends at
        // (12, 19).
        EXPECT_TRUE(block.p1.x == 10 && block.p1.y == 20 && block.p2.x == 12 && block.p2.y == 19)
            << c.name << ": top left to bottom right";
        EXPECT_EQ(block.step, c.step) << c.name;
        EXPECT_EQ(block.bytes, c.block) << c.name;
    }
}

TEST(StandardImage, WithoutABlockActionDrawsDotsFromTheTopLeft) {
    Recording_Device device;
    const std::vector<std::uint8_t> bits{0x80, 0x40}; // 2 x 2: set at top left and bottom right
    const ZT_Shared_Image_Data data =
        image_data(ZT_Shared_Image_Data::kind_bitonal, 2, 2, bits.data(), 1);
    // Dots come line by line from the top-left at (5, 9), with set bits in black and clear bits in
    // white, each with an explicit value.
    ZD_Standard_Draw_DCI_Image(&device, ZT_Rendition{}, {5, 9, 0},
                               ZT_Shared_Image{const_cast<ZT_Shared_Image_Data*>(&data)});
    ASSERT_EQ(device.dots.size(), 4u);
    const std::vector<std::tuple<std::int32_t, std::int32_t, std::uint32_t>> expected{
        {5, 9, black}, {6, 9, white}, {5, 8, white}, {6, 8, black}};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(std::make_tuple(device.dots[i].x, device.dots[i].y, *device.dots[i].value),
                  expected[i])
            << "dot " << i;
}

TEST(StandardImage, RefusesImagesItCannotRead) {
    const std::vector<std::uint8_t> pixels(16);
    struct Case {
        const char* name;
        ZT_Shared_Image_Data data;
    };
    // Two 32-bit pixels need 8 bytes per line, so stride 7 is short. The image-source kind is
    // refused even though pixels are given.
    const std::vector<Case> cases = {
        {"image source",
         image_data(ZT_Shared_Image_Data::kind_image_source, 2, 2, pixels.data(), 8)},
        {"unknown kind", image_data(5, 2, 2, pixels.data(), 8)},
        {"no pixels", image_data(ZT_Shared_Image_Data::kind_rgb_32, 2, 2, nullptr, 8)},
        {"stride shorter than a line",
         image_data(ZT_Shared_Image_Data::kind_rgb_32, 2, 2, pixels.data(), 7)},
        {"indexed without palette",
         image_data(ZT_Shared_Image_Data::kind_indexed_8, 2, 2, pixels.data(), 2)},
    };
    for (const Case& c : cases) {
        Recording_Device device;
        device.use_block_actions();
        try {
            ZD_Standard_Draw_DCI_Image(&device, ZT_Rendition{}, {0, 5, 0},
                                       ZT_Shared_Image{const_cast<ZT_Shared_Image_Data*>(&c.data)});
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 110) << c.name;
        }
        // A refused image reaches neither the block actions nor the dot action.
        EXPECT_TRUE(device.blocks.empty() && device.dots.empty()) << c.name;
    }
    Recording_Device device;
    // A shared image with no data throws.
    EXPECT_THROW(
        ZD_Standard_Draw_DCI_Image(&device, ZT_Rendition{}, {0, 0, 0}, ZT_Shared_Image{nullptr}),
        ZT_Error);
}

} // namespace
