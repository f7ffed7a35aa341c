#include "raster_buffer.h"

#include <imgo/image_pixel.h>

#include <bit>
#include <cstdint>
#include <new>

namespace {

using Imgo::DataModelAttributes;

// Bit count of a kind code; 0 for a kind the holder does not make.
int bits_of_kind(std::int32_t kind) noexcept {
    switch (kind) {
    case 0:
        return 1;
    case 1:
        return 8;
    case 3:
        return 32;
    default:
        return 0;
    }
}

} // namespace

Raster_Buffer::~Raster_Buffer() {
    release();
}

void Raster_Buffer::create_indexed8(std::int32_t new_width, std::int32_t new_height,
                                    const Palette& table) {
    release();
    data_model.reset(new (std::nothrow)
                         Imgo::RgbPaletteModel(static_cast<int>(table.size()), table.data()));
    make_image(new_width, new_height);
}

void Raster_Buffer::create(std::int32_t new_width, std::int32_t new_height, std::int32_t kind,
                           std::int32_t data_type) {
    release();
    if (const int bits = bits_of_kind(kind); bits != 0)
        data_model.reset(new (std::nothrow) Imgo::DataModel(
            static_cast<DataModelAttributes::DataType>(data_type),
            static_cast<DataModelAttributes::BitsPerPixel>(kind), bits));
    make_image(new_width, new_height);
}

// With the model made: store the size, make the image from a zero pixel, clear
// it, drop the model, then open the write context.
void Raster_Buffer::make_image(std::int32_t new_width, std::int32_t new_height) {
    if (!data_model)
        return;
    width = new_width;
    height = new_height;

    Imgo::ImagePixel zero(data_model->pixelType());
    zero.setToZero();

    image.reset(new (std::nothrow) Imgo::Image(Imgo::Size{width, height}, *data_model, zero,
                                               Imgo::DataModel::TileSize::WholeRows));
    if (image) {
        image->setClearValue(zero);
        image->clear();
    }

    data_model.reset();

    if (image)
        context =
            image->createContext(Imgo::ImageContext::Access::Write, Imgo::ImageContext::kVersion);
}

void Raster_Buffer::release() noexcept {
    context.reset();
    data_model.reset();
    image.reset();
}

// 8-bit values are the 8-bit row format, and 32-bit values A<<24 | B<<16 |
// G<<8 | R the 32-bit one (bytes R, G, B, A), so a span is a piece of a row.
// Like the single puts, a span of another pixel width than the image's
// writes nothing.
template <class Value>
void Raster_Buffer::put_span(std::int32_t x, std::int32_t y, std::int32_t count,
                             const Value* values) noexcept {
    static_assert(std::endian::native == std::endian::little);
    if (context && values != nullptr && image->bits() == static_cast<int>(8 * sizeof(Value)))
        context->putRow(y, x, count, values);
}

void Raster_Buffer::put8_span(std::int32_t x, std::int32_t y, std::int32_t count,
                              const std::uint8_t* values) noexcept {
    put_span(x, y, count, values);
}

void Raster_Buffer::put32_span(std::int32_t x, std::int32_t y, std::int32_t count,
                               const std::uint32_t* values) noexcept {
    put_span(x, y, count, values);
}

void Raster_Buffer::putRow(std::int32_t x, std::int32_t y, std::int32_t count,
                           const void* data) noexcept {
    if (context)
        context->putRow(y, x, count, data);
}
