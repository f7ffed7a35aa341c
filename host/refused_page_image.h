// A page image the imaging library could not allocate, told before the
// driver's own text with its size, which that text does not give.
#pragma once

namespace plothost {

// From now on, only a refusal that comes later is told.
void forget_refused_page_image() noexcept;

// "plothost: memory ran out for the page image of W x H pixels (S GB, B
// bytes)" on stderr, when the imaging library refused one since.
void report_refused_page_image();

} // namespace plothost
