#include "block_dot_fill.h"

#include "odrin/contour_set.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <limits>

namespace odrin::render {

namespace {

// Cells are drawn for windows of at most this many columns; wider ones (a
// device that set no window) pixel by pixel.
constexpr std::int64_t widest_cell_window = std::int64_t{1} << 26;

std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// A clip region of pixel runs along rows: each run is one level contour
// from its first pixel to its last (a single point when alone), inside
// exactly on its pixels. Pixels within 8 x 8 of the corner also go to the
// region's mask.
class Pixel_Runs {
  public:
    // The points and sizes go to `room`, which outlives the region.
    Pixel_Runs(Block_Dot_Fill::Run_Room& room, std::int64_t left, std::int64_t bottom) noexcept
        : m_points(room.points), m_sizes(room.sizes), m_left(left), m_bottom(bottom),
          m_masked(std::max(std::abs(left), std::abs(bottom)) <= Pixel_Mask::largest_corner) {}
    Pixel_Runs(const Pixel_Runs&) = delete;
    Pixel_Runs& operator=(const Pixel_Runs&) = delete;

    // The pixels of `bits` (bit row * width + column is pixel (left +
    // column, bottom + row)), row by row from the bottom, each row's runs
    // from the left.
    void add_rows(std::uint64_t bits, int width, int height) noexcept {
        const std::uint64_t row_mask = ~std::uint64_t{0} >> (64 - width);
        for (int row = 0; row < height; ++row) {
            std::uint64_t runs = bits >> (row * width) & row_mask;
            while (runs != 0) {
                const int first = std::countr_zero(runs);
                const int length = std::countr_one(runs >> first);
                add_run(m_left + first, m_left + first + length - 1, m_bottom + row);
                runs &= length + first >= 64 ? 0 : ~std::uint64_t{0} << (first + length);
            }
        }
    }
    // Pixels first_x to last_x of row y.
    void add_run(std::int64_t first_x, std::int64_t last_x, std::int64_t y) noexcept {
        m_sizes[m_runs++] = first_x == last_x ? 1 : 2;
        m_points[m_count++] = pixel_point(first_x, y);
        if (first_x != last_x)
            m_points[m_count++] = pixel_point(last_x, y);
        const std::int64_t column = first_x - m_left, row = y - m_bottom;
        const std::int64_t length = last_x - first_x + 1;
        if (column >= 0 && column + length <= Pixel_Mask::side && row >= 0 &&
            row < Pixel_Mask::side)
            m_bits |= (~std::uint64_t{0} >> (64 - length)) << (row * Pixel_Mask::side + column);
        else
            m_masked = false;
    }
    const ZT_Contour_Set_Data& region() noexcept {
        m_region.contour_count = m_runs;
        m_region.contour_sizes = m_sizes.data();
        m_region.points = m_points.data();
        m_region.point_count = m_count;
        if (m_masked) // else untagged, as made
            Pixel_Mask::tag(m_region, m_bits, static_cast<float>(m_left),
                            static_cast<float>(m_bottom));
        return m_region;
    }

  private:
    static ZT_Point pixel_point(std::int64_t x, std::int64_t y) noexcept {
        return {static_cast<float>(x), static_cast<float>(y), 0.0f};
    }

    // Only the entries below m_count and m_runs are set or read; a run
    // takes at most two points, and no two runs share a pixel.
    std::array<ZT_Point, Block_Dot_Fill::most_block_pixels>& m_points;
    std::array<std::int32_t, Block_Dot_Fill::most_block_pixels>& m_sizes;
    std::int32_t m_count = 0;
    std::int32_t m_runs = 0;
    std::int64_t m_left;
    std::int64_t m_bottom;
    std::uint64_t m_bits = 0;
    bool m_masked;
    ZT_Contour_Set_Data m_region{};
};

bool contains_its_point(const Dot_Footprint& block) noexcept {
    return block.left <= 0 && 0 < block.left + block.width && block.bottom <= 0 &&
           0 < block.bottom + block.height;
}

} // namespace

void Block_Dot_Fill::span(std::int32_t y, std::int32_t first_x, std::int32_t last_x) {
    if (m_mode == Mode::unknown) {
        // Pixels clipped away are written by neither way; the probe goes
        // to the first one that is not.
        while (first_x < last_x && m_dots.clipped_away(first_x, y))
            ++first_x;
        if (m_dots.clipped_away(first_x, y))
            return;
        if (choose_mode(y, first_x)) {
            if (first_x == last_x)
                return;
            ++first_x;
        }
    }
    if (m_mode == Mode::pixels) {
        m_dots.span(y, first_x, last_x);
        return;
    }
    const std::int64_t cell_row = cell_row_of(y);
    if (m_gathered && cell_row != m_cell_row)
        draw_cell_row();
    if (!m_gathered) {
        m_cell_row = cell_row;
        for (auto& row : m_rows)
            row.clear();
        m_gathered = true;
    }
    const std::int64_t bottom = m_window.bottom + m_cell_row * m_block.height;
    m_rows[static_cast<std::size_t>(y - bottom)].push_back({first_x, last_x});
}

void Block_Dot_Fill::finish() {
    if (m_gathered)
        draw_cell_row();
}

// The first pixel tells whether the dot is a block at all; where a block
// lies around its point is asked again at the window's centre, away from
// the edges where a device may move it. Both probes write nothing on a
// device that keeps to clip regions. A dot that asked about no pixel
// either drew the first pixel (a device that does not apply clip regions)
// or would not have drawn it: that dot was the first pixel's.
bool Block_Dot_Fill::choose_mode(std::int32_t y, std::int32_t x) {
    m_mode = Mode::pixels;
    const std::optional<Dot_Footprint> first = m_dots.footprint_at(x, y);
    if (!first)
        return true;
    if (std::int64_t{first->width} * first->height <= 1 ||
        std::int64_t{m_window.right} - m_window.left > widest_cell_window ||
        std::int64_t{m_window.top} - m_window.bottom > widest_cell_window)
        return false;
    const auto centre = [](std::int32_t low, std::int32_t high) {
        return static_cast<std::int32_t>((std::int64_t{low} + high) / 2);
    };
    const std::optional<Dot_Footprint> block = m_dots.footprint_at(
        centre(m_window.left, m_window.right), centre(m_window.bottom, m_window.top));
    if (!block || std::int64_t{block->width} * block->height > most_block_pixels ||
        !contains_its_point(*block))
        return false;
    m_block = *block;
    m_rows.assign(static_cast<std::size_t>(m_block.height), {});
    m_mode = Mode::cells;
    return false;
}

std::int64_t Block_Dot_Fill::cell_row_of(std::int32_t y) const noexcept {
    return floor_div(std::int64_t{y} - m_window.bottom, m_block.height);
}

void Block_Dot_Fill::draw_cell_row() {
    m_gathered = false;
    const std::int64_t width = m_block.width;
    const auto cell_of = [&](std::int64_t x) { return floor_div(x - m_window.left, width); };
    std::int64_t first_cell = std::numeric_limits<std::int64_t>::max();
    std::int64_t last_cell = std::numeric_limits<std::int64_t>::min();
    for (const auto& row : m_rows)
        if (!row.empty()) {
            first_cell = std::min(first_cell, cell_of(row.front().first));
            last_cell = std::max(last_cell, cell_of(row.back().last));
        }
    if (first_cell > last_cell)
        return;
    m_covered.assign(static_cast<std::size_t>(last_cell - first_cell + 1), 0);
    for (std::size_t r = 0; r < m_rows.size(); ++r) {
        for (const Pixel_Span& span : m_rows[r]) {
            for (std::int64_t cell = cell_of(span.first); cell <= cell_of(span.last); ++cell) {
                const std::int64_t left = m_window.left + cell * width;
                const std::int64_t from = std::max<std::int64_t>(span.first, left) - left;
                const std::int64_t to = std::min<std::int64_t>(span.last, left + width - 1) - left;
                const std::uint64_t run = (~std::uint64_t{0} >> (63 - (to - from))) << from;
                m_covered[static_cast<std::size_t>(cell - first_cell)] |=
                    run << (static_cast<std::int64_t>(r) * width);
            }
        }
    }
    for (std::size_t i = 0; i < m_covered.size(); ++i)
        if (m_covered[i] != 0)
            draw_cell(first_cell + static_cast<std::int64_t>(i), m_covered[i]);
}

void Block_Dot_Fill::draw_cell(std::int64_t column, std::uint64_t covered) {
    const std::int64_t left = m_window.left + column * m_block.width;
    const std::int64_t bottom = m_window.bottom + m_cell_row * m_block.height;
    const int pixels = m_block.width * m_block.height;
    const std::uint64_t whole = ~std::uint64_t{0} >> (64 - pixels);
    const bool inside_window = block_inside_window(left, bottom);
    const auto dot_x = static_cast<std::int32_t>(left - m_block.left);
    const auto dot_y = static_cast<std::int32_t>(bottom - m_block.bottom);
    if (covered == whole && inside_window) {
        m_dots.block_dot(dot_x, dot_y);
        return;
    }
    // The covered pixels the rendition's clip region keeps.
    std::uint64_t kept = covered;
    if (m_dots.has_clip_region())
        for (std::uint64_t bits = covered; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            if (m_dots.clipped_away(static_cast<std::int32_t>(left + bit % m_block.width),
                                    static_cast<std::int32_t>(bottom + bit / m_block.width)))
                kept &= ~(std::uint64_t{1} << bit);
        }

    if (!inside_window) {
        // A dot limited to its own pixel writes that pixel wherever the
        // device puts its block.
        for (std::uint64_t bits = kept; bits != 0; bits &= bits - 1) {
            const int bit = std::countr_zero(bits);
            const std::int64_t x = left + bit % m_block.width, y = bottom + bit / m_block.width;
            Pixel_Runs pixel(m_run_room, x, y);
            pixel.add_run(x, x, y);
            m_dots.limited_dot(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                               pixel.region());
        }
        return;
    }
    if (kept == 0)
        return;
    Pixel_Runs part(m_run_room, left, bottom);
    part.add_rows(kept, m_block.width, m_block.height);
    m_dots.limited_dot(dot_x, dot_y, part.region());
}

bool Block_Dot_Fill::block_inside_window(std::int64_t left, std::int64_t bottom) const noexcept {
    return left >= m_window.left && left + m_block.width - 1 <= m_window.right &&
           bottom >= m_window.bottom && bottom + m_block.height - 1 <= m_window.top;
}

void fill_through_dots(Device_Dots& dots, const std::vector<Scan_Contour>& contours, Fill_Rule rule,
                       const Scan_Window& window) {
    Block_Dot_Fill fill(dots, window);
    scan_convert(contours, rule, window, fill);
    fill.finish();
}

} // namespace odrin::render
