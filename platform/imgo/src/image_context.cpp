/*
 * Writes runs of pixels into one row. putRow clips the run to the image's columns and copies
 * packed bits for 1-bit images or whole bytes otherwise; any write marks the image as no longer
 * known to be zero.
 */
#include "imgo/image_context.h"

#include "bit_copy.h"

#include <algorithm>

namespace Imgo {

ImageContext::ImageContext(std::uint8_t* pixels, std::size_t row_bytes, Size size, int bits,
                           bool& image_known_zero) noexcept
    : m_pixels(pixels), m_row_bytes(row_bytes), m_rows(static_cast<std::uint32_t>(size.height)),
      m_columns(static_cast<std::uint32_t>(size.width)), m_bits(bits),
      m_columns1(bits == 1 ? m_columns : 0), m_columns8(bits == 8 ? m_columns : 0),
      m_columns32(bits == 32 ? m_columns : 0), m_image_known_zero(image_known_zero) {}

void ImageContext::putRow(int row, int column, int count, const void* data) noexcept {
    // The unsigned cast turns a negative row into a large value, so one test rejects both ends.
    if (data == nullptr || count <= 0 || static_cast<std::uint32_t>(row) >= m_rows)
        return;
    const std::int64_t first = std::max<std::int64_t>(column, 0);
    // 64-bit sums keep column + count from overflowing int.
    const std::int64_t end = std::min<std::int64_t>(std::int64_t{column} + count, m_columns);
    if (first >= end)
        return;
    // Width 5, column -3, count 10 gives first 0, end 5, skipped 3, pixels 5; for 1-bit rows
    // skipped counts bits, else pixels.
    const auto skipped = static_cast<std::size_t>(first - column); // data left of the image
    const auto pixels = static_cast<std::size_t>(end - first);
    written();
    const auto* source = static_cast<const std::uint8_t*>(data);
    std::uint8_t* target = this->row(row);
    if (m_bits == 1) {
        copy_bits(target, static_cast<std::size_t>(first), source, skipped, pixels);
        return;
    }
    const auto bytes = static_cast<std::size_t>(m_bits / 8);
    std::memcpy(target + static_cast<std::size_t>(first) * bytes, source + skipped * bytes,
                pixels * bytes);
}

} // namespace Imgo
