/*
 * Builds an image from a model: the constructor checks the model, copies its palette, sizes rows
 * with row_bytes_for and takes page memory for every row, or for one row while hollow images are
 * asked. Contexts and row readers get the row stride rather than the row length, so in a hollow
 * image every row addresses the same bytes. m_known_zero lets clear() skip zeroing memory
 * untouched since it was last zero; contexts reset it through a reference.
 */
#include "imgo/image.h"

#include "hollow_images_asked.h"
#include "refused_storage_note.h"
#include "row_layout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace Imgo {

Image::Image(const Size& size, const DataModel& model, const ImagePixel& initial,
             DataModel::TileSize tile_size) noexcept
    : m_size(size), m_data_type(model.dataType()), m_bits(model.bits()), m_clear_value(initial) {
    if (!model.isValid() || tile_size != DataModel::TileSize::WholeRows ||
        initial.type() != model.pixelType() || size.width <= 0 || size.height <= 0)
        return;
    const std::span<const RgbColor> palette = model.palette();
    m_palette_size = std::min(palette.size(), m_palette.size());
    std::copy_n(palette.begin(), m_palette_size, m_palette.begin());

    m_row_bytes = row_bytes_for(size.width, m_bits);
    const bool hollow = hollowImagesAsked();
    const Size held{size.width, hollow ? 1 : size.height};
    const auto rows = static_cast<std::size_t>(held.height);
    // Guards the multiplication from wrapping; an oversized request leaves m_pixels empty and is
    // noted as refused, like a failed mapping.
    if (m_row_bytes <= SIZE_MAX / rows)
        m_pixels = PageMemory(m_row_bytes * rows);
    if (!isValid()) {
        noteRefusedStorage(held, m_row_bytes);
        return;
    }
    m_row_stride = hollow ? 0 : m_row_bytes;
    // Fresh page memory is already zero, so a zero initial value needs no fill.
    if (initial.value() != 0)
        fill(initial.value());
    else
        m_known_zero = isValid();
}

Image::~Image() = default;

bool Image::setClearValue(const ImagePixel& pixel) noexcept {
    if (pixel.type() != m_clear_value.type())
        return false;
    m_clear_value = pixel;
    return true;
}

void Image::clear() noexcept {
    if (m_clear_value.value() != 0)
        fill(m_clear_value.value());
    else if (!m_known_zero) {
        m_pixels.zero();
        m_known_zero = isValid();
    }
}

// Builds the top row (padding zero) and copies it down the image.
void Image::fill(std::uint32_t value) noexcept {
    std::uint8_t* top = m_pixels.data();
    if (top == nullptr)
        return;
    m_known_zero = false;
    const auto width = static_cast<std::size_t>(m_size.width);
    std::memset(top, 0, m_row_bytes);
    switch (m_bits) {
    case 1:
        // A Bit pixel's value is only 0 or 1 and fill runs only for non-zero values, so every bit
        // is set. Width 13 gives one byte 0xFF, then 0xF8.
        std::memset(top, 0xFF, width / 8);
        if (width % 8 != 0)
            top[width / 8] = static_cast<std::uint8_t>(0xFFu << (8 - width % 8));
        break;
    case 8:
        std::memset(top, static_cast<int>(value), width);
        break;
    case 32:
        for (std::size_t x = 0; x < width; ++x)
            std::memcpy(top + x * 4, &value, 4);
        break;
    }
    // A stride of 0 means the hollow image's one row is every row.
    if (m_row_stride == 0)
        return;
    for (std::size_t y = 1; y < static_cast<std::size_t>(m_size.height); ++y)
        std::memcpy(top + y * m_row_stride, top, m_row_bytes);
}

std::unique_ptr<ImageContext> Image::createContext(ImageContext::Access access,
                                                   int version) noexcept {
    if (!isValid() || access != ImageContext::Access::Write || version != ImageContext::kVersion)
        return nullptr;
    return std::unique_ptr<ImageContext>(new (std::nothrow) ImageContext(
        m_pixels.data(), m_row_stride, m_size, m_bits, m_known_zero));
}

std::unique_ptr<RowReader> Image::createRowReader(const Size& size,
                                                  const Point& offset) const noexcept {
    if (!isValid() || size.width <= 0 || size.height <= 0 || offset.x < 0 || offset.y < 0 ||
        offset.x >= m_size.width || offset.y >= m_size.height)
        return nullptr;
    // Clips to the image: width 100, offset.x 90, size.width 50 gives 10 columns.
    const Size clipped{std::min(size.width, m_size.width - offset.x),
                       std::min(size.height, m_size.height - offset.y)};
    const std::uint8_t* first_row =
        m_pixels.data() + static_cast<std::size_t>(offset.y) * m_row_stride;
    return std::unique_ptr<RowReader>(
        new (std::nothrow) RowReader(first_row, m_row_stride, clipped, offset.x, m_bits));
}

} // namespace Imgo
