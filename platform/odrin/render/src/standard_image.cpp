/*
 * Draws a shared image of a bitonal, indexed or 32-bit kind with its top-left corner at a device
 * point. Image_Colors checks the pixel layout and reads each pixel as a framework colour. When the
 * device's action for its colour system is enabled, the whole image is converted into one packed
 * block for that action; otherwise every pixel is set as a dot. Image lines run down the device
 * from top_left.y.
 */
#include "block_buffer.h"
#include "device_colors.h"
#include "device_dots.h"

#include "odrin/standard_draw.h"

#include <cstring>
#include <limits>

using namespace odrin::render;

namespace {

constexpr const WCHAR* image_function = u"ZD_Standard_Draw_DCI_Image";

// Reads framework colours out of an image of kind 0, 1 or 3.
class Image_Colors {
  public:
    // Refuses layouts in which at() would read past a line: a stride of either sign must hold a
    // full line, so a bitonal width of 10 needs at least 2 bytes.
    explicit Image_Colors(const ZT_Shared_Image_Data& data) : m_data(data) {
        if (!data.pixels)
            throw_render_error(invalid_data, image_function, u"the image has no pixels");
        if (data.kind == ZT_Shared_Image_Data::kind_indexed_8 && !data.palette)
            throw_render_error(invalid_data, image_function, u"the image has no palette");
        const std::int64_t line_bytes =
            data.kind == ZT_Shared_Image_Data::kind_bitonal     ? (std::int64_t(data.width) + 7) / 8
            : data.kind == ZT_Shared_Image_Data::kind_indexed_8 ? std::int64_t(data.width)
                                                                : std::int64_t(data.width) * 4;
        if (std::llabs(data.stride) < line_bytes)
            throw_render_error(invalid_data, image_function, u"image stride shorter than a line");
    }

    std::uint32_t at(std::int64_t column, std::int64_t line) const noexcept {
        // A negative stride walks lines upward in memory from pixels.
        const auto* row = static_cast<const std::uint8_t*>(m_data.pixels) + line * m_data.stride;
        switch (m_data.kind) {
        case ZT_Shared_Image_Data::kind_bitonal:
            // A set bit reads as 0xFF000000 and a clear bit as 0xFFFFFFFF.
            return (row[column >> 3] >> (7 - (column & 7))) & 1 ? 0xFF000000u : 0xFFFFFFFFu;
        case ZT_Shared_Image_Data::kind_indexed_8:
            // Eight-bit values index the palette directly.
            return m_data.palette[row[column]];
        default: {
            std::uint32_t color;
            // memcpy is used because the row address need not be aligned for uint32.
            std::memcpy(&color, row + column * 4, sizeof color);
            return color;
        }
        }
    }

  private:
    const ZT_Shared_Image_Data& m_data;
};

// Calls an enabled action for its own owner if it has one, else for device; returns false when the
// action is disabled or has no function.
template <class Action, class... Values>
bool call_action(const ZT_Device_Action_Entry<Action>& entry, ZT_Renderer_Data* device,
                 Values&&... values) {
    if (!entry.enabled || !entry.function)
        return false;
    entry.function(entry.owner ? entry.owner : device, std::forward<Values>(values)...);
    return true;
}

} // namespace

void ZD_Standard_Draw_DCI_Image(ZT_Renderer_Data* device, const ZT_Rendition& rendition,
                                const ZT_DCI_Point& top_left, const ZT_Shared_Image& image) {
    if (!device)
        throw_render_error(invalid_data, image_function, u"no device");
    const ZT_Shared_Image_Data* data = image.data;
    if (!data)
        throw_render_error(invalid_data, image_function, u"the image has no data");
    // Images of an image source are refused here, since the device draws those itself.
    if (data->kind == ZT_Shared_Image_Data::kind_image_source)
        throw_render_error(invalid_data, image_function,
                           u"an image of an image source is drawn by the device");
    if (data->kind != ZT_Shared_Image_Data::kind_bitonal &&
        data->kind != ZT_Shared_Image_Data::kind_indexed_8 &&
        data->kind != ZT_Shared_Image_Data::kind_rgb_32)
        throw_render_error(invalid_data, image_function, u"unknown image kind");
    // An empty image draws nothing, once the kind checks pass but before the pixel checks.
    if (data->width < 1 || data->height < 1)
        return;
    const Image_Colors pixels(*data);

    // The corners are computed in 64 bits: a top_left.x of 2^31 - 10 with a width of 20 reaches
    // past int32 and is refused.
    const std::int64_t right = std::int64_t(top_left.x) + data->width - 1;
    const std::int64_t bottom = std::int64_t(top_left.y) - data->height + 1;
    if (right > std::numeric_limits<std::int32_t>::max() ||
        bottom < std::numeric_limits<std::int32_t>::min())
        throw_render_error(invalid_data, image_function,
                           u"the image reaches past the device plane");
    const ZT_DCI_Point p1 = top_left;
    const ZT_DCI_Point p2{static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom),
                          top_left.z};

    const std::int64_t width = data->width, height = data->height;
    Device_Colors colors(device->get_current_renderer_options());
    const ZT_Device_Action_Table& actions = device->get_device_actions();
    switch (colors.system()) {
    case ZT_Color_System_RGB_32:
        if (actions.rgb32_image.enabled) {
            // The stride in bytes passed to the action must fit int32.
            if (width * 4 > std::numeric_limits<std::int32_t>::max())
                throw_render_error(invalid_data, image_function, u"image lines too long");
            auto block = block_buffer<std::uint32_t>(width * height, image_function);
            for (std::int64_t k = 0; k < height; ++k)
                for (std::int64_t i = 0; i < width; ++i)
                    block[k * width + i] = pixels.at(i, k);
            call_action(actions.rgb32_image, device, rendition, p1, p2,
                        static_cast<std::int32_t>(width * 4), block.data());
            return;
        }
        break;
    case ZT_Color_System_Indexed_8:
        if (actions.index8_image.enabled) {
            // The block uses one byte a pixel, packed at width bytes a line.
            auto block = block_buffer<std::uint8_t>(width * height, image_function);
            for (std::int64_t k = 0; k < height; ++k)
                for (std::int64_t i = 0; i < width; ++i)
                    block[k * width + i] = colors.index_of(pixels.at(i, k));
            call_action(actions.index8_image, device, rendition, p1, p2,
                        static_cast<std::int32_t>(width), block.data());
            return;
        }
        break;
    case ZT_Color_System_Bitonal:
        if (actions.bitonal_image.enabled &&
            known_bitonal_format(colors.bitonal_format().format_code)) {
            const std::int64_t row_bytes = (width + 7) / 8;
            auto block = block_buffer<std::uint8_t>(row_bytes * height, image_function);
            for (std::int64_t k = 0; k < height; ++k)
                for (std::int64_t i = 0; i < width; ++i)
                    if (colors.bit_of(pixels.at(i, k)))
                        block[k * row_bytes + (i >> 3)] |= std::uint8_t(0x80u >> (i & 7));
            call_action(actions.bitonal_image, device, rendition, p1, p2,
                        static_cast<std::int32_t>(row_bytes), block.data(),
                        colors.bitonal_format());
            return;
        }
        break;
    }

    // Reached when the colour system has no enabled action, or when a bitonal device's format is
    // unknown.
    const Device_Dots dots(device, rendition, image_function);
    for (std::int64_t k = 0; k < height; ++k)
        for (std::int64_t i = 0; i < width; ++i) {
            const std::uint32_t value = colors.dot_value(pixels.at(i, k));
            dots.dot(static_cast<std::int32_t>(top_left.x + i),
                     static_cast<std::int32_t>(top_left.y - k), &value);
        }
}
