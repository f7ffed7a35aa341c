// Spans to the page through a dot action whose dot is a block of pixels
// (as a device's fat dot at high resolutions), each pixel written once and
// none outside the spans. The page is cut into cells the size of the block,
// aligned to the window; the spans of one cell row are gathered and each
// cell gets one dot: a plain one when the spans cover it whole, one limited
// to the covered pixels when they cover part of it, and one limited dot per
// pixel where the block would reach past the window (where a device moves
// its block inwards). A one-pixel dot, or one the probe cannot read, gets
// the spans pixel by pixel.
#pragma once

#include "device_dots.h"
#include "scan_converter.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace odrin::render {

class Block_Dot_Fill final : public Span_Sink {
  public:
    static constexpr int most_block_pixels = 64; // bits of a cell's coverage
    // The points and sizes of one limited dot's region, made once per fill.
    struct Run_Room {
        std::array<ZT_Point, most_block_pixels> points;
        std::array<std::int32_t, most_block_pixels> sizes;
    };

    Block_Dot_Fill(Device_Dots& dots, const Scan_Window& window) noexcept
        : m_dots(dots), m_window(window) {}

    void span(std::int32_t y, std::int32_t first_x, std::int32_t last_x) override;
    // Draws the cell row still gathered; call after the last span.
    void finish();

  private:
    struct Pixel_Span {
        std::int32_t first;
        std::int32_t last;
    };
    enum class Mode { unknown, pixels, cells };

    // True when the probe's dot stands as the dot of (x, y).
    bool choose_mode(std::int32_t y, std::int32_t x);
    std::int64_t cell_row_of(std::int32_t y) const noexcept;
    void draw_cell_row();
    void draw_cell(std::int64_t column, std::uint64_t covered);
    bool block_inside_window(std::int64_t left, std::int64_t bottom) const noexcept;

    Device_Dots& m_dots;
    Scan_Window m_window;
    Mode m_mode = Mode::unknown;
    Dot_Footprint m_block{0, 0, 1, 1};
    std::int64_t m_cell_row = 0;                 // of the rows gathered
    std::vector<std::vector<Pixel_Span>> m_rows; // the cell row's, from its bottom
    std::vector<std::uint64_t> m_covered;        // per cell: bit row * width + column
    bool m_gathered = false;
    Run_Room m_run_room;
};

} // namespace odrin::render

namespace odrin::render {

// Scan-converts the contours through the dots as above.
void fill_through_dots(Device_Dots& dots, const std::vector<Scan_Contour>& contours, Fill_Rule rule,
                       const Scan_Window& window);

} // namespace odrin::render
