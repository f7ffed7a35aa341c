#include "raster_buffer.h"

#include <imgo/image_pixel.h>

#include <algorithm>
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

// Calls put(column, value i) for column x + i, i from 0 to count - 1, stopping
// at the last column there can be.
template <class Value, class Put>
void put_span(std::int32_t x, std::int32_t count, const Value* values, Put put) noexcept {
    if (values == nullptr)
        return;
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{x} + count, INT32_MAX + 1LL);
    for (std::int64_t column = x; column < end; ++column)
        put(static_cast<std::int32_t>(column), values[column - x]);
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

void Raster_Buffer::put8_span(std::int32_t x, std::int32_t y, std::int32_t count,
                              const std::uint8_t* values) noexcept {
    if (context)
        put_span(x, count, values,
                 [&](std::int32_t column, std::uint8_t value) { context->put8(column, y, value); });
}

void Raster_Buffer::put32_span(std::int32_t x, std::int32_t y, std::int32_t count,
                               const std::uint32_t* values) noexcept {
    if (context)
        put_span(x, count, values, [&](std::int32_t column, std::uint32_t value) {
            context->put32(column, y, value);
        });
}

void Raster_Buffer::putRow(std::int32_t x, std::int32_t y, std::int32_t count,
                           const void* data) noexcept {
    if (context)
        context->putRow(y, x, count, data);
}
