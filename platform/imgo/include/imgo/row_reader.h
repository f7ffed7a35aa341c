// Reads a rectangle of an image row by row, top row first.
//
// Each row comes out in the image's row format: 1-bit rows packed with the
// rectangle's first pixel in the most significant bit of the first byte,
// 8-bit rows one byte per pixel, 32-bit rows bytes R, G, B, A; every row is
// padded with zeros to a multiple of 4 bytes (rowBytes). The image must
// outlive its readers.
#pragma once

#include "imgo/data_buffer.h"
#include "imgo/geometry.h"

#include <cstddef>
#include <cstdint>

namespace Imgo {

class RowReader {
  public:
    RowReader(const RowReader&) = delete;
    RowReader& operator=(const RowReader&) = delete;

    Size size() const noexcept { return m_size; }
    std::size_t rowBytes() const noexcept { return m_row_bytes; }

    bool hasRow() const noexcept { return m_next_row < m_size.height; }
    // Copies the next row to the start of the buffer. False, and nothing
    // read, when no row is left or the buffer holds fewer than rowBytes.
    bool readRow(DataBuffer& buffer) noexcept;
    // The next row where it lies in the image, without a copy: the
    // rectangle's pixels of the row in the image's row format (what follows
    // them is not the rectangle's). Null when no row is left, or for 1-bit
    // rectangles whose first column does not start a byte, whose rows only
    // readRow can bring into shape. Valid while the image lives.
    const std::uint8_t* nextRow() noexcept;

  private:
    friend class Image;
    RowReader(const std::uint8_t* first_row, std::size_t image_row_bytes, Size size, int column,
              int bits) noexcept;

    const std::uint8_t* m_first_row;
    std::size_t m_image_row_bytes;
    Size m_size;
    int m_column;
    int m_bits;
    std::size_t m_row_bytes;
    std::int32_t m_next_row = 0;
};

} // namespace Imgo
