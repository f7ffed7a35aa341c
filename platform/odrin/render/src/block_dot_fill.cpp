#include "block_dot_fill.h"

#include <algorithm>
#include <array>
#include <limits>

namespace odrin::render {

namespace {

constexpr int most_block_pixels = 64; // bits of a cell's coverage
// Cells are drawn for windows of at most this many columns; wider ones (a
// device that set no window) pixel by pixel.
constexpr std::int64_t widest_cell_window = std::int64_t{1} << 26;

std::int64_t floor_div(std::int64_t a, std::int64_t b) noexcept {
    return a / b - (a % b != 0 && (a < 0) != (b < 0) ? 1 : 0);
}

// A clip region of pixels given in order along rows: each run of
// neighbours on one row is one level contour from its first pixel to its
// last (a single point when alone), inside exactly on its pixels.
class Pixel_Runs {
  public:
    void add(std::int64_t x, std::int64_t y) noexcept {
        const auto point = ZT_Point{static_cast<float>(x), static_cast<float>(y), 0.0f};
        if (m_runs > 0 && y == m_last_y && x == m_last_x + 1) {
            if (m_sizes[m_runs - 1] == 1)
                ++m_sizes[m_runs - 1], ++m_count;
            m_points[m_count - 1] = point;
        } else {
            m_sizes[m_runs++] = 1;
            m_points[m_count++] = point;
        }
        m_last_x = x;
        m_last_y = y;
    }
    bool empty() const noexcept { return m_runs == 0; }
    const ZT_Contour_Set_Data& region() noexcept {
        m_region.contour_count = m_runs;
        m_region.contour_sizes = m_sizes.data();
        m_region.points = m_points.data();
        m_region.point_count = m_count;
        return m_region;
    }

  private:
    // Only the entries below m_count and m_runs are set or read.
    std::array<ZT_Point, most_block_pixels> m_points;
    std::array<std::int32_t, most_block_pixels> m_sizes;
    std::int32_t m_count = 0;
    std::int32_t m_runs = 0;
    std::int64_t m_last_x = 0;
    std::int64_t m_last_y = 0;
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
    // Every covered pixel the rendition's clip region keeps, along rows.
    const auto for_each_kept = [&](auto visit) {
        const bool clip = m_dots.has_clip_region();
        int bit = 0;
        for (std::int64_t y = bottom; y < bottom + m_block.height; ++y)
            for (std::int64_t x = left; x < left + m_block.width; ++x, ++bit)
                if ((covered >> bit & 1u) != 0 && !(clip && m_dots.clipped_away(x, y)))
                    visit(x, y);
    };

    if (!block_inside_window(left, bottom)) {
        // A dot limited to its own pixel writes that pixel wherever the
        // device puts its block.
        for_each_kept([&](std::int64_t x, std::int64_t y) {
            Pixel_Runs pixel;
            pixel.add(x, y);
            m_dots.limited_dot(static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                               pixel.region());
        });
        return;
    }
    const auto dot_x = static_cast<std::int32_t>(left - m_block.left);
    const auto dot_y = static_cast<std::int32_t>(bottom - m_block.bottom);
    if (covered == whole) {
        m_dots.block_dot(dot_x, dot_y);
        return;
    }
    Pixel_Runs part;
    for_each_kept([&](std::int64_t x, std::int64_t y) { part.add(x, y); });
    if (!part.empty())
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
