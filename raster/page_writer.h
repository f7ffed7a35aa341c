// Writes into the page image that never leave it: spans and rows are cut at
// the image's edges, single pixels outside are dropped. A holder without a
// write context (a page released on cancel) takes nothing.
#pragma once

#include "raster_buffer.h"

#include <algorithm>
#include <cstdint>

class Page_Writer {
  public:
    // Pixels [first, first + count) of a span that lie on the page.
    struct Visible {
        std::int64_t first;
        std::int64_t count;
    };

    explicit Page_Writer(Raster_Buffer& raster) noexcept
        : m_raster(raster), m_width(raster.has_context() ? raster.get_width() : 0),
          m_height(raster.has_context() ? raster.get_height() : 0) {}

    bool contains(std::int64_t column, std::int64_t row) const noexcept {
        return column >= 0 && column < m_width && has_row(row);
    }
    bool has_row(std::int64_t row) const noexcept { return row >= 0 && row < m_height; }

    // The part of `count` pixels from `column` on that lies within the columns.
    Visible visible(std::int64_t column, std::int64_t count) const noexcept {
        const std::int64_t first = std::max<std::int64_t>(0, -column);
        const std::int64_t end = std::min<std::int64_t>(count, std::int64_t{m_width} - column);
        return {first, std::max<std::int64_t>(0, end - first)};
    }

    void put1(std::int64_t column, std::int64_t row, bool ink) noexcept {
        if (contains(column, row))
            m_raster.put1(narrow(column), narrow(row), ink ? 1 : 0);
    }
    void put8(std::int64_t column, std::int64_t row, std::uint8_t value) noexcept {
        if (contains(column, row))
            m_raster.put8(narrow(column), narrow(row), value);
    }
    void put32(std::int64_t column, std::int64_t row, std::uint32_t value) noexcept {
        if (contains(column, row))
            m_raster.put32(narrow(column), narrow(row), value);
    }

    // values[i] goes to column + i.
    void put8_span(std::int64_t column, std::int64_t row, std::int64_t count,
                   const std::uint8_t* values) noexcept {
        const Visible part = visible(column, count);
        if (has_row(row) && part.count > 0)
            m_raster.put8_span(narrow(column + part.first), narrow(row), narrow(part.count),
                               values + part.first);
    }
    void put32_span(std::int64_t column, std::int64_t row, std::int64_t count,
                    const std::uint32_t* values) noexcept {
        const Visible part = visible(column, count);
        if (has_row(row) && part.count > 0)
            m_raster.put32_span(narrow(column + part.first), narrow(row), narrow(part.count),
                                values + part.first);
    }

    // A 1-bit page row from packed bits, the first pixel in the most
    // significant bit of bits[0]. A row cut on the left is written pixel by
    // pixel up to the next whole byte of the data, then as a row.
    void put_bit_row(std::int64_t column, std::int64_t row, std::int64_t count,
                     const std::uint8_t* bits) noexcept {
        const Visible part = visible(column, count);
        if (!has_row(row) || part.count <= 0)
            return;
        std::int64_t i = part.first;
        const std::int64_t end = part.first + part.count;
        for (; i < end && (i & 7) != 0; ++i)
            put1(column + i, row, (bits[i >> 3] >> (7 - (i & 7))) & 1);
        if (i < end)
            m_raster.putRow(narrow(column + i), narrow(row), narrow(end - i), bits + (i >> 3));
    }

  private:
    // Every caller has cut its values to the page, which lies within int32.
    static std::int32_t narrow(std::int64_t value) noexcept {
        return static_cast<std::int32_t>(value);
    }

    Raster_Buffer& m_raster;
    std::int32_t m_width;
    std::int32_t m_height;
};
