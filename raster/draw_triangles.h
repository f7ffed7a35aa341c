// What the triangle strip action hands the framework's polygon fill with
// each triangle.
#pragma once

#include "odrin/draw_types.h"

#include <cstdint>

// A tenth of the resolution per unit of line weight (1 when the weight is
// not positive), in single precision, at least 1.
std::int32_t triangle_fill_weight(std::int32_t dpi, float line_weight) noexcept;

// The three points span more columns than rows.
bool triangle_is_wide(const ZT_DCI_Point* triangle) noexcept;
