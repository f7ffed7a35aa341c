#include "scan_converter.h"

#include <algorithm>
#include <cmath>
#include <utility>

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

struct Span {
    double first;
    double last;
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

// Entries of one row, each a key and a value, sorted by key; entries with
// equal keys may come in either order, as with std::sort. Keys and values
// lie apart and move one by one: an entry stored field by field and read
// back whole at once would wait for its stores to reach the cache.
template <class Key, class Value> class Row_Entries {
  public:
    void clear() noexcept {
        m_keys.clear();
        m_values.clear();
    }
    void add(Key key, Value value) {
        m_keys.push_back(key);
        m_values.push_back(value);
    }
    std::size_t size() const noexcept { return m_keys.size(); }
    Key key(std::size_t i) const noexcept { return m_keys[i]; }
    Value value(std::size_t i) const noexcept { return m_values[i]; }

    // The few entries of most rows (two or three for a triangle) by
    // insertion, without the set-up of a general sort.
    void sort() {
        constexpr std::size_t few = 16;
        if (size() > few) {
            sort_many();
            return;
        }
        for (std::size_t i = 1; i < size(); ++i) {
            const Key key = m_keys[i];
            if (!(key < m_keys[i - 1]))
                continue;
            const Value value = m_values[i];
            std::size_t j = i;
            for (; j > 0 && key < m_keys[j - 1]; --j) {
                m_keys[j] = m_keys[j - 1];
                m_values[j] = m_values[j - 1];
            }
            m_keys[j] = key;
            m_values[j] = value;
        }
    }

  private:
    void sort_many() {
        m_pairs.clear();
        for (std::size_t i = 0; i < size(); ++i)
            m_pairs.emplace_back(m_keys[i], m_values[i]);
        std::sort(m_pairs.begin(), m_pairs.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < size(); ++i) {
            m_keys[i] = m_pairs[i].first;
            m_values[i] = m_pairs[i].second;
        }
    }

    std::vector<Key> m_keys;
    std::vector<Value> m_values;
    std::vector<std::pair<Key, Value>> m_pairs;
};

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
                m_crossings.add(x, edge->direction);
        }
        add_interior_spans();
        emit(y, sink);
    }

  private:
    void add_interior_spans() {
        m_crossings.sort();
        int winding = 0;
        for (std::size_t i = 0; i + 1 < m_crossings.size(); ++i) {
            winding += m_crossings.value(i);
            if (inside(winding, m_rule))
                m_spans.push_back({m_crossings.key(i), m_crossings.key(i + 1)});
        }
    }

    void emit(std::int32_t y, Span_Sink& sink) {
        m_pixels.clear();
        for (const Span& span : m_spans) {
            const double first = std::max(std::ceil(span.first), double(m_window.left));
            const double last = std::min(std::floor(span.last), double(m_window.right));
            if (first <= last)
                m_pixels.add(static_cast<std::int32_t>(first), static_cast<std::int32_t>(last));
        }
        m_pixels.sort();
        std::size_t i = 0;
        while (i < m_pixels.size()) {
            const std::int32_t first = m_pixels.key(i);
            std::int32_t last = m_pixels.value(i++);
            while (i < m_pixels.size() && std::int64_t{m_pixels.key(i)} <= std::int64_t{last} + 1)
                last = std::max(last, m_pixels.value(i++));
            sink.span(y, first, last);
        }
    }

    Fill_Rule m_rule;
    Scan_Window m_window;
    Row_Entries<double, int> m_crossings; // x and direction
    std::vector<Span> m_spans;
    Row_Entries<std::int32_t, std::int32_t> m_pixels; // first and last column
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
