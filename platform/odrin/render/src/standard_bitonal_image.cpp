/*
 * Draws a block of one bit per pixel on a device. After checking the device, the format and the
 * bits, it passes the bits unchanged to the device's bitonal action when the formats match, or
 * inverts every byte into a new buffer when they differ. Without a usable action or a known device
 * format, it sets the block dot by dot through the rendition. Source rows lie step bytes apart,
 * most significant bit first, and are drawn from block.top downward.
 */
#include "block_buffer.h"
#include "device_colors.h"
#include "device_dots.h"

#include "odrin/standard_draw.h"

using namespace odrin::render;

namespace {

constexpr const WCHAR* bitonal_function = u"ZD_Standard_Draw_DCI_Bitonal_Image";

// Column 0 is the top bit of a row's first byte; for example, column 10 reads bit 5 of byte 1.
bool bit_at(const std::uint8_t* row, std::int64_t column) noexcept {
    return (row[column >> 3] >> (7 - (column & 7))) & 1;
}

void draw_by_dots(ZT_Renderer_Data* device, const ZT_Rendition& rendition, const Block& block,
                  std::int32_t step, const std::uint8_t* bits, std::int32_t format_code) {
    const Device_Dots dots(device, rendition, bitonal_function);
    Device_Colors colors(device->get_current_renderer_options());
    // Row k of the bits lands on device line block.top - k, and column i on block.left + i.
    for (std::int64_t k = 0; k < block.rows; ++k) {
        const std::uint8_t* row = bits + k * step;
        for (std::int64_t i = 0; i < block.width; ++i) {
            const std::uint32_t color =
                color_of_bit(bit_at(row, i), format_code, rendition.get_color());
            const std::uint32_t value = colors.dot_value(color);
            dots.dot(static_cast<std::int32_t>(block.left + i),
                     static_cast<std::int32_t>(block.top - k), &value);
        }
    }
}

} // namespace

void ZD_Standard_Draw_DCI_Bitonal_Image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                        const ZT_DCI_Point& p1, const ZT_DCI_Point& p2,
                                        std::int32_t step, const std::uint8_t* bits,
                                        const ZT_Bitonal_Format& format) {
    if (!device)
        throw_render_error(invalid_data, bitonal_function, u"no device");
    if (!known_bitonal_format(format.format_code))
        throw_render_error(invalid_data, bitonal_function, u"unknown bitonal format");
    if (!bits)
        throw_render_error(invalid_data, bitonal_function, u"no bits");
    const Block block = block_of(p1, p2);

    const auto& action = device->get_device_actions().bitonal_image;
    const ZT_Bitonal_Format device_format = device->get_current_renderer_options().bitonal_format();
    if (!action.enabled || !action.function || !known_bitonal_format(device_format.format_code)) {
        draw_by_dots(device, rendition, block, step, bits, format.format_code);
        return;
    }
    // An action with its own owner is called for that owner, otherwise for the drawing device.
    ZT_Renderer_Data* owner = action.owner ? action.owner : device;
    if (device_format == format) {
        action.function(owner, rendition, p1, p2, step, bits, format);
        return;
    }

    // The two known formats differ exactly in what a set bit means.
    const std::int64_t row_bytes = (block.width + 7) / 8; // below 2^29
    // The copy is packed at row_bytes a line, so its step can differ from the caller's; a width of
    // 10 gives 2 bytes a line.
    std::vector<std::uint8_t> converted =
        block_buffer<std::uint8_t>(row_bytes * block.rows, bitonal_function);
    for (std::int64_t k = 0; k < block.rows; ++k) {
        const std::uint8_t* row = bits + k * step;
        std::uint8_t* out = converted.data() + k * row_bytes;
        for (std::int64_t b = 0; b < row_bytes; ++b)
            out[b] = static_cast<std::uint8_t>(~row[b]);
    }
    action.function(owner, rendition, p1, p2, static_cast<std::int32_t>(row_bytes),
                    converted.data(), device_format);
}
