/*
 * Reads an image's rows in turn, starting at a given column. readRow copies a row into a caller's
 * buffer with its padding zeroed, and nextRow points straight into the image. Both advance the
 * same row cursor, m_next_row.
 */
#include "imgo/row_reader.h"

#include "bit_copy.h"
#include "row_layout.h"

#include <cstring>

namespace Imgo {

RowReader::RowReader(const std::uint8_t* first_row, std::size_t image_row_bytes, Size size,
                     int column, int bits) noexcept
    : m_first_row(first_row), m_image_row_bytes(image_row_bytes), m_size(size), m_column(column),
      m_bits(bits), m_row_bytes(row_bytes_for(size.width, bits)) {}

bool RowReader::readRow(DataBuffer& buffer) noexcept {
    if (!hasRow() || !buffer.isValid() || buffer.size() < m_row_bytes)
        return false;
    const std::uint8_t* source =
        m_first_row + static_cast<std::size_t>(m_next_row) * m_image_row_bytes;
    std::uint8_t* destination = buffer.data();
    // Zeroing first leaves the pad bytes past width times bits at 0, because the copy fills only
    // whole pixels.
    std::memset(destination, 0, m_row_bytes);
    const auto width = static_cast<std::size_t>(m_size.width);
    const auto column = static_cast<std::size_t>(m_column);
    if (m_bits == 1) {
        // 1-bit pixels can start mid-byte, so bits are copied from bit offset column to bit 0.
        copy_bits(destination, 0, source, column, width);
    } else {
        const auto bytes = static_cast<std::size_t>(m_bits / 8);
        // For whole-byte pixels the start is column times bytes: 32 bits at column 3 starts at
        // byte 12.
        std::memcpy(destination, source + column * bytes, width * bytes);
    }
    ++m_next_row;
    return true;
}

const std::uint8_t* RowReader::nextRow() noexcept {
    const std::size_t first_bit =
        static_cast<std::size_t>(m_column) * static_cast<std::size_t>(m_bits);
    // A column not on a byte edge cannot be pointed at: 1-bit column 3 starts at bit 3, which
    // gives null.
    if (!hasRow() || first_bit % 8 != 0)
        return nullptr;
    const std::uint8_t* row =
        m_first_row + static_cast<std::size_t>(m_next_row) * m_image_row_bytes + first_bit / 8;
    ++m_next_row;
    return row;
}

} // namespace Imgo
