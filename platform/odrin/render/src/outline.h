// The outline of a closed polygon as contours to fill by the non-zero rule:
// one rectangle per edge, pen_width wide and reaching pen_width / 2 past
// both ends, all drawn counter-clockwise so that they add up.
#pragma once

#include "scan_converter.h"

#include <vector>

namespace odrin::render {

void add_outline(const Scan_Contour& polygon, double pen_width, std::vector<Scan_Contour>& out);

} // namespace odrin::render
