// Scan conversion of closed contours into the spans of device pixels they
// cover: a pixel is covered when its position lies inside by the fill rule
// or on an edge. Rows are produced from the top down, each span once, the
// spans of a row left to right and not touching one another.
#pragma once

#include <cstdint>
#include <vector>

namespace odrin::render {

struct Scan_Point {
    double x;
    double y;
};
using Scan_Contour = std::vector<Scan_Point>;

enum class Fill_Rule { even_odd, non_zero };

// Inclusive device bounds; pixels outside are never produced.
struct Scan_Window {
    std::int32_t left;
    std::int32_t bottom;
    std::int32_t right;
    std::int32_t top;
};

class Span_Sink {
  public:
    virtual void span(std::int32_t y, std::int32_t first_x, std::int32_t last_x) = 0;

  protected:
    ~Span_Sink() = default;
};

void scan_convert(const std::vector<Scan_Contour>& contours, Fill_Rule rule,
                  const Scan_Window& window, Span_Sink& sink);

} // namespace odrin::render
