#include "scan_converter.h"

#include <algorithm>
#include <cmath>

namespace odrin::render {
namespace {

struct Edge {
    double x_low, y_low;   // lower end
    double x_high, y_high; // upper end
    int direction;         // +1 drawn upwards, -1 downwards
    bool horizontal() const noexcept { return y_low == y_high; }
    // Exact at both ends for integer ends.
    double x_at(double y) const noexcept {
        return x_low + (y - y_low) * (x_high - x_low) / (y_high - y_low);
    }
};

struct Crossing {
    double x;
    int direction;
};

struct Span {
    double first;
    double last;
};

struct Pixel_Span {
    std::int32_t first;
    std::int32_t last;
};

std::vector<Edge> edges_of(const std::vector<Scan_Contour>& contours) {
    std::vector<Edge> edges;
    for (const Scan_Contour& contour : contours) {
        const std::size_t n = contour.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Scan_Point& a = contour[i];
            const Scan_Point& b = contour[(i + 1) % n];
            if (a.y <= b.y)
                edges.push_back({a.x, a.y, b.x, b.y, +1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    return edges;
}

// Sorts by `less`; the few entries of one row (two or three for a
// triangle) by insertion, without the set-up of a general sort. Entries
// that compare equal may come in either order, as with std::sort.
template <class Entry, class Less> void sort_row(std::vector<Entry>& entries, Less less) {
    constexpr std::size_t few = 16;
    if (entries.size() > few) {
        std::sort(entries.begin(), entries.end(), less);
        return;
    }
    for (std::size_t i = 1; i < entries.size(); ++i) {
        const Entry entry = entries[i];
        std::size_t j = i;
        for (; j > 0 && less(entry, entries[j - 1]); --j)
            entries[j] = entries[j - 1];
        entries[j] = entry;
    }
}

bool inside(int winding, Fill_Rule rule) noexcept {
    return rule == Fill_Rule::non_zero ? winding != 0 : (winding & 1) != 0;
}

class Row_Scanner {
  public:
    Row_Scanner(Fill_Rule rule, const Scan_Window& window) : m_rule(rule), m_window(window) {}

    void scan(std::int32_t y, const std::vector<const Edge*>& active, Span_Sink& sink) {
        m_crossings.clear();
        m_spans.clear();
        const double row = y;
        for (const Edge* edge : active) {
            if (edge->horizontal()) {
                if (edge->y_low == row)
                    m_spans.push_back(
                        {std::min(edge->x_low, edge->x_high), std::max(edge->x_low, edge->x_high)});
                continue;
            }
            if (row < edge->y_low || row > edge->y_high)
                continue;
            const double x = edge->x_at(row);
            // The edge itself holds a pixel only where it crosses the row at
            // a whole column.
            if (x == std::floor(x))
                m_spans.push_back({x, x});
            if (row < edge->y_high)
                m_crossings.push_back({x, edge->direction});
        }
        add_interior_spans();
        emit(y, sink);
    }

  private:
    void add_interior_spans() {
        sort_row(m_crossings, [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
        int winding = 0;
        for (std::size_t i = 0; i + 1 < m_crossings.size(); ++i) {
            winding += m_crossings[i].direction;
            if (inside(winding, m_rule))
                m_spans.push_back({m_crossings[i].x, m_crossings[i + 1].x});
        }
    }

    void emit(std::int32_t y, Span_Sink& sink) {
        m_pixels.clear();
        for (const Span& span : m_spans) {
            const double first = std::max(std::ceil(span.first), double(m_window.left));
            const double last = std::min(std::floor(span.last), double(m_window.right));
            if (first <= last)
                m_pixels.push_back(
                    {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)});
        }
        sort_row(m_pixels,
                 [](const Pixel_Span& a, const Pixel_Span& b) { return a.first < b.first; });
        std::size_t i = 0;
        while (i < m_pixels.size()) {
            Pixel_Span merged = m_pixels[i++];
            while (i < m_pixels.size() &&
                   std::int64_t(m_pixels[i].first) <= std::int64_t(merged.last) + 1)
                merged.last = std::max(merged.last, m_pixels[i++].last);
            sink.span(y, merged.first, merged.last);
        }
    }

    Fill_Rule m_rule;
    Scan_Window m_window;
    std::vector<Crossing> m_crossings;
    std::vector<Span> m_spans;
    std::vector<Pixel_Span> m_pixels;
};

} // namespace

void scan_convert(const std::vector<Scan_Contour>& contours, Fill_Rule rule,
                  const Scan_Window& window, Span_Sink& sink) {
    std::vector<Edge> edges = edges_of(contours);
    if (edges.empty() || window.left > window.right || window.bottom > window.top)
        return;
    // Upper ends first: rows run from the top down.
    std::sort(edges.begin(), edges.end(),
              [](const Edge& a, const Edge& b) { return a.y_high > b.y_high; });

    double lowest = edges.front().y_low;
    for (const Edge& edge : edges)
        lowest = std::min(lowest, edge.y_low);
    const double top = std::min(std::floor(edges.front().y_high), double(window.top));
    const double bottom = std::max(std::ceil(lowest), double(window.bottom));
    if (top < bottom)
        return;

    Row_Scanner scanner(rule, window);
    std::vector<const Edge*> active;
    std::size_t next = 0;
    for (std::int64_t y = static_cast<std::int64_t>(top); y >= static_cast<std::int64_t>(bottom);
         --y) {
        const double row = double(y);
        while (next < edges.size() && edges[next].y_high >= row)
            active.push_back(&edges[next++]);
        std::erase_if(active, [row](const Edge* edge) { return edge->y_low > row; });
        scanner.scan(static_cast<std::int32_t>(y), active, sink);
    }
}

} // namespace odrin::render
