// The paper a page's printer data is printed on, as its PWG page header
// states it, and whether that paper holds the page the driver rasterised.
#pragma once

#include <cups/raster.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace plothost {

struct Page_Plan;

struct Page_Paper {
    std::string name; // the page size name
    std::string media_type;
    double width_mm = 0.0; // of the sheet
    double height_mm = 0.0;
    unsigned width_px = 0; // printable pixels
    unsigned height_px = 0;
    unsigned dpi_x = 0;
    unsigned dpi_y = 0;
};

// A PWG Raster stream begins with its sync word and its first page header.
inline constexpr std::size_t pwg_stream_start_bytes = 4 + sizeof(cups_page_header2_t);

Page_Paper paper_of(const cups_page_header2_t& header);
// The paper of the first page of a stream that starts with `bytes` (at
// least the sync word and one page header); none when they hold no page.
std::optional<Page_Paper> paper_of_stream(std::string_view bytes);

// "iso_a4_210x297mm, 210 x 297 mm, stationery, 2892 x 4125 pixels at 360 x
// 360 dpi": the size as a PWG name rounds it, else as the header has it.
std::string paper_text(const Page_Paper& paper);

// When the paper is larger than every paper of the plan's printer model,
// or its printable area differs from the page the driver rasterised by more
// than 2 mm across or down, what the user should know; none when it holds
// the page.
std::optional<std::string> size_mismatch(const Page_Plan& plan, const Page_Paper& paper);

} // namespace plothost
