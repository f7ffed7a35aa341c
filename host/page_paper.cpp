/*
 * Turns the first PWG page header of a page's printer data into a Page_Paper (the sheet in
 * millimetres, and the printable pixels and dpi) and compares that paper with the area the plan
 * sends. paper_of_stream reads only the first header, and a reader error counts as no page.
 * size_mismatch first checks whether the sheet exceeds every paper of the plan's printer model. It
 * then compares the sent columns and rows with the paper's pixels, in millimetres at the paper's
 * dpi, within tolerance_mm. The text helpers build the lines these warnings and paper_text show.
 */
#include "page_paper.h"

#include "page_plan.h"
#include "printer_model.h"
#include "pwg_media_name.h"
#include "pwg_reader.h"
#include "win32/utf8.h"

#include <cstdio>
#include <cstdlib>

namespace plothost {

namespace {

constexpr double millimetres_per_inch = 25.4;
constexpr double points_per_inch = 72.0;
// Rounding of the margins and of a custom size's extra millimetre stays
// within this.
constexpr double tolerance_mm = 2.0;

double millimetres(double pixels, unsigned dpi) {
    return dpi > 0 ? pixels * millimetres_per_inch / dpi : 0.0;
}

std::string area_text(long long width, long long height, unsigned dpi_x, unsigned dpi_y) {
    char text[96];
    std::snprintf(text, sizeof text, "%lld x %lld pixels (%.1f x %.1f mm)", width, height,
                  millimetres(static_cast<double>(width), dpi_x),
                  millimetres(static_cast<double>(height), dpi_y));
    return text;
}

// "its media A4_Roll_Paper_Portrait": how a warning names the page.
std::string page_media(const Page_Plan& plan) {
    return "its media " + win32::utf16_to_utf8(plan.configuration.media_size.view());
}

std::string paper_name(const Page_Paper& paper) {
    return paper.name.empty() ? std::string("without a size name") : paper.name;
}

// "210 x 297 mm": the sheet as its PWG name rounds it, else as the header
// has it; how every line states the sheet.
std::string sheet_text(const Page_Paper& paper) {
    // The sheet counts as landscape when it is wider than long, so the PWG size text follows that
    // order. An empty result falls back to the header's own millimetres.
    const std::string size = pwg_media::size_text(paper.name, paper.width_mm > paper.height_mm);
    if (!size.empty())
        return size;
    char text[64];
    std::snprintf(text, sizeof text, "%.1f x %.1f mm", paper.width_mm, paper.height_mm);
    return text;
}

// When the paper is larger than every paper of the plan's printer model,
// what the user should know.
std::optional<std::string> beyond_model(const Page_Plan& plan, const Page_Paper& paper) {
    // No warning when the plan has no Device_ID, when the ID is not a printer model, or when
    // model_has_paper_for finds a paper of the model within tolerance_mm for this sheet.
    if (!plan.device_id || !is_printer_model(*plan.device_id) ||
        model_has_paper_for(*plan.device_id, {paper.width_mm, paper.height_mm}, tolerance_mm))
        return std::nullopt;
    const Paper_Extent largest = largest_papers_of(*plan.device_id);
    char text[160];
    std::snprintf(text, sizeof text,
                  ", larger than every paper of the printer model (Device_ID %d), which are at "
                  "most %.1f mm wide and %.1f mm long",
                  static_cast<int>(*plan.device_id), largest.width_mm, largest.height_mm);
    return page_media(plan) + " asks for the paper " + paper_name(paper) + " (" +
           sheet_text(paper) + ")" + text;
}

} // namespace

Page_Paper paper_of(const cups_page_header2_t& header) {
    Page_Paper paper;
    // strnlen keeps the read inside the header's fixed array, which need not hold a NUL when its
    // text fills it.
    paper.name.assign(header.cupsPageSizeName,
                      strnlen(header.cupsPageSizeName, sizeof header.cupsPageSizeName));
    paper.media_type.assign(header.MediaType, strnlen(header.MediaType, sizeof header.MediaType));
    // PageSize is in points, 72 to the inch: 595 points × 25.4 / 72 gives about 209.9 mm.
    paper.width_mm = header.PageSize[0] * millimetres_per_inch / points_per_inch;
    paper.height_mm = header.PageSize[1] * millimetres_per_inch / points_per_inch;
    paper.width_px = header.cupsWidth;
    paper.height_px = header.cupsHeight;
    paper.dpi_x = header.HWResolution[0];
    paper.dpi_y = header.HWResolution[1];
    return paper;
}

std::optional<Page_Paper> paper_of_stream(std::string_view bytes) {
    // A malformed or short header raises Pwg_Error; here it means the stream holds no readable
    // page, so none is returned.
    try {
        Pwg_Reader reader(std::string(bytes), false);
        cups_page_header2_t header{};
        if (reader.next_page(header))
            return paper_of(header);
    } catch (const Pwg_Error&) {
    }
    return std::nullopt;
}

std::string paper_text(const Page_Paper& paper) {
    char text[192];
    std::snprintf(text, sizeof text, "%s, %s, %s, %u x %u pixels at %u x %u dpi",
                  paper.name.empty() ? "no size name" : paper.name.c_str(),
                  sheet_text(paper).c_str(),
                  paper.media_type.empty() ? "no media type" : paper.media_type.c_str(),
                  paper.width_px, paper.height_px, paper.dpi_x, paper.dpi_y);
    return text;
}

std::optional<std::string> size_mismatch(const Page_Plan& plan, const Page_Paper& paper) {
    if (std::optional<std::string> beyond = beyond_model(plan, paper))
        return beyond;
    // The geometry keeps the largest column, so there are width + 1 columns, and rows run from
    // bottom to top inclusive. For example, width 2891, bottom 0 and top 4124 give 2892 x 4125
    // pixels. The arithmetic is done in long long.
    const long long columns = static_cast<long long>(plan.sent.width) + 1;
    const long long rows = static_cast<long long>(plan.sent.top) - plan.sent.bottom + 1;
    // A positive difference means the page is larger than the paper's printable pixels. At 360 dpi
    // the 2 mm tolerance is about 28 pixels.
    const double across = millimetres(static_cast<double>(columns - paper.width_px), paper.dpi_x);
    const double down = millimetres(static_cast<double>(rows - paper.height_px), paper.dpi_y);
    if (std::abs(across) <= tolerance_mm && std::abs(down) <= tolerance_mm)
        return std::nullopt;
    // If either direction exceeds the paper by more than the tolerance, part of the page is lost.
    // Otherwise at least one direction falls short by more than the tolerance, and the paper is
    // left partly blank.
    const bool cut = across > tolerance_mm || down > tolerance_mm;
    return page_media(plan) + " will be printed as another size: the page is " +
           area_text(columns, rows, paper.dpi_x, paper.dpi_y) + ", the paper " + paper_name(paper) +
           " prints " + area_text(paper.width_px, paper.height_px, paper.dpi_x, paper.dpi_y) +
           (cut ? "; only the top left of the page reaches the paper"
                : "; the rest of the paper stays blank");
}

} // namespace plothost
