/*
 * Owns one zeroed byte block for page output and passes it to the print module's band callback.
 * create sizes the block, row gives where each of the two rows is written, and send describes the
 * rows as a band whose stride is one band row.
 */
#include "band_buffer.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

// Keeps band_width times the pixel size, the stride that send reports, within a 32-bit signed
// value.
constexpr std::int64_t max_band_width =
    std::numeric_limits<std::int32_t>::max() / static_cast<std::int64_t>(print_band_pixel_bytes);

} // namespace

std::unique_ptr<Band_Buffer> Band_Buffer::create(std::int32_t window_width,
                                                 std::int32_t band_width) {
    if (window_width < 0 || band_width < 0 || band_width > max_band_width)
        return nullptr;
    const std::size_t pixel_bytes = print_band_pixel_bytes;
    const std::size_t window_rows_bytes =
        2 * (static_cast<std::size_t>(window_width) + 1) * pixel_bytes;
    const std::size_t band_rows_bytes = 2 * static_cast<std::size_t>(band_width) * pixel_bytes;
    // The block holds the larger of two window rows of one extra pixel each and two band rows.
    // Example: window 100 and band 80 need room for 202 pixels against 160, so 202 pixels' bytes
    // are allocated.
    const std::size_t size = std::max(window_rows_bytes, band_rows_bytes);
    std::unique_ptr<std::uint8_t[]> bytes(new (std::nothrow) std::uint8_t[size]());
    if (!bytes)
        return nullptr;
    return std::unique_ptr<Band_Buffer>(new (std::nothrow)
                                            Band_Buffer(std::move(bytes), size, band_width));
}

Band_Buffer::Band_Buffer(std::unique_ptr<std::uint8_t[]> bytes, std::size_t size,
                         std::int32_t band_width) noexcept
    : m_bytes(std::move(bytes)), m_size(size), m_band_width(band_width) {}

std::span<std::uint8_t> Band_Buffer::row(int index) noexcept {
    const std::size_t start = static_cast<std::size_t>(index == 0 ? 0 : 1) *
                              static_cast<std::size_t>(m_band_width) * print_band_pixel_bytes;
    return {m_bytes.get() + start, m_size - start};
}

std::int32_t Band_Buffer::send(Print_Band_Out band_out, Print_Job_Handle job, std::int32_t top,
                               std::int32_t rows) const {
    Print_Band_Header header{};
    header.width = m_band_width;
    header.rows = rows;
    Print_Band_Data data{};
    data.stride = m_band_width * static_cast<std::int32_t>(print_band_pixel_bytes);
    data.pixels = m_bytes.get();
    // The rectangle spans the full band width from row top for `rows` rows; the pixels always
    // start at the block's beginning.
    Print_Band_Rect rect{0, top, m_band_width, top + rows};
    Print_Band_Extra extra{};
    return band_out(job, &header, &data, nullptr, &rect, &extra);
}
