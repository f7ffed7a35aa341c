// Geometry of a pixel block given by two inclusive corners (row 0 is the
// top row), and the buffers the standard drawing converts blocks into.
#pragma once

#include "render_errors.h"

#include "odrin/draw_types.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <stdexcept>
#include <vector>

namespace odrin::render {

struct Block {
    std::int32_t left; // device x of column 0
    std::int32_t top;  // device y of row 0
    std::int64_t width;
    std::int64_t rows;
};

inline Block block_of(const ZT_DCI_Point& p1, const ZT_DCI_Point& p2) noexcept {
    return {std::min(p1.x, p2.x), std::max(p1.y, p2.y), std::llabs(std::int64_t(p2.x) - p1.x) + 1,
            std::llabs(std::int64_t(p2.y) - p1.y) + 1};
}

// A zero-filled buffer of `count` elements; ZT_Error 100 when it cannot be had.
template <class T> std::vector<T> block_buffer(std::int64_t count, const WCHAR* function_name) {
    try {
        return std::vector<T>(static_cast<std::size_t>(count));
    } catch (const std::bad_alloc&) {
    } catch (const std::length_error&) {
    }
    throw_render_error(allocation, function_name, u"no memory for the converted block");
}

} // namespace odrin::render
