// An image: a size, a data model and its pixels, held in one block of pages.
//
// Rows lie one after another, top row first, each padded to a multiple of 4
// bytes; a hollow image (imgo/hollow_images.h) holds one row for them all.
// An image whose storage cannot be had, or whose model, tile size or initial
// pixel is not usable, reports itself invalid and offers no context and no
// row reader.
#pragma once

#include "imgo/data_model.h"
#include "imgo/geometry.h"
#include "imgo/image_context.h"
#include "imgo/image_pixel.h"
#include "imgo/page_memory.h"
#include "imgo/row_reader.h"

#include <array>
#include <cstddef>
#include <memory>
#include <span>

namespace Imgo {

class Image {
  public:
    // The image keeps what it needs of the model; the model may go at once.
    Image(const Size& size, const DataModel& model, const ImagePixel& initial,
          DataModel::TileSize tile_size) noexcept;
    ~Image();

    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    bool isValid() const noexcept { return m_pixels.data() != nullptr; }

    Size size() const noexcept { return m_size; }
    DataModelAttributes::DataType dataType() const noexcept { return m_data_type; }
    DataModelAttributes::PixelType pixelType() const noexcept { return m_clear_value.type(); }
    int bits() const noexcept { return m_bits; }
    std::size_t rowBytes() const noexcept { return m_row_bytes; }
    std::span<const RgbColor> palette() const noexcept {
        return {m_palette.data(), m_palette_size};
    }

    // False, and the clear value kept, for a pixel of another type.
    bool setClearValue(const ImagePixel& pixel) noexcept;
    const ImagePixel& clearValue() const noexcept { return m_clear_value; }
    // Every pixel becomes the clear value.
    void clear() noexcept;

    // Null for an invalid image, another access or another version.
    std::unique_ptr<ImageContext> createContext(ImageContext::Access access, int version) noexcept;

    // Rows of `size` from `offset` on, clipped to the image; null when the
    // offset lies outside the image, the size is empty or the image invalid.
    std::unique_ptr<RowReader> createRowReader(const Size& size,
                                               const Point& offset) const noexcept;

  private:
    void fill(std::uint32_t value) noexcept;

    Size m_size;
    DataModelAttributes::DataType m_data_type;
    int m_bits;
    ImagePixel m_clear_value;
    std::array<RgbColor, RgbPaletteModel::kMaxEntries> m_palette{};
    std::size_t m_palette_size = 0;
    std::size_t m_row_bytes = 0;
    // From one row to the next: m_row_bytes, or 0 in a hollow image, whose
    // rows are all its one row.
    std::size_t m_row_stride = 0;
    PageMemory m_pixels;
    // All pixels zero, nothing written through a context since: clearing to
    // zero has nothing to do.
    bool m_known_zero = false;
};

} // namespace Imgo
