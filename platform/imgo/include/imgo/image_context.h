// Write context of an image: pixel writes straight into the image's rows.
//
// A put is a bounds test and a store. A write outside the image, or a put of
// another pixel width than the image's (put8 on a 32-bit image, ...), writes
// nothing. The image must outlive its contexts.
#pragma once

#include "imgo/geometry.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Imgo {

class ImageContext {
  public:
    enum class Access : std::int32_t {
        Write = 1,
    };
    // Interface version a caller asks for; the only one there is.
    static constexpr int kVersion = 4;

    ImageContext(const ImageContext&) = delete;
    ImageContext& operator=(const ImageContext&) = delete;

    // 1-bit images: any non-zero value sets the bit.
    void put1(int x, int y, int value) noexcept {
        if (!inside(x, y, m_columns1))
            return;
        written();
        std::uint8_t& byte = row(y)[static_cast<std::size_t>(x) >> 3];
        const auto mask = static_cast<std::uint8_t>(0x80u >> (x & 7));
        byte = static_cast<std::uint8_t>(value != 0 ? byte | mask : byte & ~mask);
    }

    void put8(int x, int y, unsigned char value) noexcept {
        if (!inside(x, y, m_columns8))
            return;
        written();
        row(y)[x] = value;
    }

    // value A<<24 | B<<16 | G<<8 | R lands as bytes R, G, B, A.
    void put32(int x, int y, unsigned int value) noexcept {
        if (!inside(x, y, m_columns32))
            return;
        written();
        const std::uint32_t pixel = value;
        std::memcpy(row(y) + static_cast<std::size_t>(x) * 4, &pixel, 4);
    }

    // count pixels of `row` from `column` on, from data in the image's row
    // format (1-bit: packed, the first pixel in the most significant bit of
    // the first byte). Pixels outside the image are skipped.
    void putRow(int row, int column, int count, const void* data) noexcept;

  private:
    friend class Image;
    ImageContext(std::uint8_t* pixels, std::size_t row_bytes, Size size, int bits,
                 bool& image_known_zero) noexcept;

    // The image's pixels are no longer known to be zero.
    void written() const noexcept { m_image_known_zero = false; }

    bool inside(int x, int y, std::uint32_t columns) const noexcept {
        return static_cast<std::uint32_t>(x) < columns && static_cast<std::uint32_t>(y) < m_rows;
    }
    std::uint8_t* row(int y) const noexcept {
        return m_pixels + static_cast<std::size_t>(y) * m_row_bytes;
    }

    std::uint8_t* m_pixels;
    std::size_t m_row_bytes;
    std::uint32_t m_rows;
    std::uint32_t m_columns;
    int m_bits;
    // Columns open to each put: the image width for its own pixel width, else 0.
    std::uint32_t m_columns1;
    std::uint32_t m_columns8;
    std::uint32_t m_columns32;
    bool& m_image_known_zero;
};

} // namespace Imgo
