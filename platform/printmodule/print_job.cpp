/*
 * Turns a checked job and the driver's per-page calls into PWG Raster sent through Pwg_Stream.
 * init_page checks the page settings, builds a libcups page header from the job and starts the
 * page. band_out checks that each band starts where the last one ended and writes its rows as
 * lines. terminate_page fills the rows never delivered with white. expect_state guards each entry
 * point, using m_page_open and whether the stream has already failed.
 */
#include "print_job.h"

#include "line_pixels.h"
#include "media_types.h"
#include "printmodule/print_module_interface.h"
#include "pwg_media_name.h"
#include "rejection.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace print_module {

namespace {

constexpr unsigned char white = 255;
constexpr unsigned points_per_inch = 72;

// Rounds to the nearest point, and the long long product cannot overflow. For 2976 dots at 360
// dpi: (2976 * 72 + 180) / 360 = 214452 / 360, which truncates to 595.
unsigned points(std::int32_t dots, std::int32_t dpi) {
    return static_cast<unsigned>((static_cast<long long>(dots) * points_per_inch + dpi / 2) / dpi);
}

constexpr long long hundredths_mm_per_inch = 2540;

// Same rounding in hundredths of a millimetre: 2976 dots at 360 dpi gives (7559040 + 180) / 360 =
// 20997.
int hundredths_mm(std::int32_t dots, std::int32_t dpi) {
    return static_cast<int>((static_cast<long long>(dots) * hundredths_mm_per_inch + dpi / 2) /
                            dpi);
}

// snprintf cuts the text to Size - 1 bytes and always terminates it, so a long name cannot overrun
// the header's fixed field.
template <std::size_t Size> void set_text(char (&field)[Size], const std::string& text) {
    std::snprintf(field, Size, "%s", text.c_str());
}

// The sheet size comes from the paper, while the raster is the printable area. At 8 bits per
// colour, a line holds width * colours bytes, so a grey line of 2800 pixels is 2800 bytes and an
// RGB one is 8400.
cups_page_header2_t page_header(const Job_Parameters& job, bool grey) {
    cups_page_header2_t header{};
    header.HWResolution[0] = static_cast<unsigned>(job.resolution_x);
    header.HWResolution[1] = static_cast<unsigned>(job.resolution_y);
    header.PageSize[0] = points(job.paper_width, job.resolution_x);
    header.PageSize[1] = points(job.paper_height, job.resolution_y);
    header.cupsWidth = static_cast<unsigned>(job.printable_width);
    header.cupsHeight = static_cast<unsigned>(job.printable_height);
    header.cupsBitsPerColor = 8;
    header.cupsNumColors = grey ? 1 : 3;
    header.cupsBitsPerPixel = header.cupsBitsPerColor * header.cupsNumColors;
    header.cupsBytesPerLine = header.cupsWidth * header.cupsNumColors;
    header.cupsColorOrder = CUPS_ORDER_CHUNKED;
    header.cupsColorSpace = grey ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB;
    header.NumCopies = 1;
    header.MediaPosition = static_cast<unsigned>(job.source_code);
    set_text(header.MediaType, media_type_of(job.media_code));
    set_text(header.cupsPageSizeName,
             pwg_media::name_for_size(hundredths_mm(job.paper_width, job.resolution_x),
                                      hundredths_mm(job.paper_height, job.resolution_y)));
    return header;
}

} // namespace

// m_job is declared before m_stream, so it is ready first; the job's address becomes the value
// handed back to the output callback.
Print_Job::Print_Job(const Job_Parameters& job) : m_job(job), m_stream(job.output, this) {}

void Print_Job::expect_state(bool page_open, const char* entry_point) const {
    // Failure is tested before order, so after the output fails every call reports the spooler
    // error, even one made out of order.
    if (m_stream.failed())
        reject(print_module_spooler_error,
               std::string(entry_point) + " after the output callback failed");
    if (m_page_open != page_open)
        reject(print_module_call_order_violation,
               std::string(entry_point) +
                   (m_page_open ? " while a page is open" : " without an open page"));
}

void Print_Job::init_page(const Print_Page_Settings* settings) {
    expect_state(false, "InitPage");
    const Page_Parameters page = check_page(settings, m_job);
    cups_page_header2_t header = page_header(m_job, page.grey);
    // m_grey, m_next_row and m_page_open change only after begin_page returns, so a refused header
    // leaves no page open.
    m_stream.begin_page(header);
    m_grey = page.grey;
    m_next_row = 0;
    m_page_open = true;
}

void Print_Job::band_out(const Print_Band_Header* header, const Print_Band_Data* data,
                         const void* reserved, const Print_Band_Rect* rect,
                         const Print_Band_Extra* extra) {
    expect_state(true, "BandOut");
    // check_band demands that the band's top equals m_next_row, so bands arrive without gaps or
    // overlaps from the top down.
    const Band band = check_band(header, data, reserved, rect, extra, m_next_row);
    for (std::int32_t row = 0; row < band.rows; ++row) {
        // Rows past the page's end are dropped.
        if (band.top + row < m_job.printable_height)
            write_row(band.pixels + static_cast<std::ptrdiff_t>(row) * band.stride, band.width);
    }
    // This can pass printable_height; terminate_page then writes no white rows.
    m_next_row = band.top + band.rows;
}

void Print_Job::terminate_page() {
    expect_state(true, "TerminatePage");
    for (std::int32_t row = m_next_row; row < m_job.printable_height; ++row)
        write_white_row();
    m_page_open = false;
}

// The band is cut to the page width, or padded with white.
void Print_Job::write_row(const std::uint8_t* pixels, std::int32_t width) {
    // Clamped to the page width and never negative. With a page width of 2800, a band 3000 wide
    // sends 2800 pixels, while one 2000 wide sends 2000 and the other 800 are padded white.
    const std::int32_t sent = std::max(std::min(width, m_job.printable_width), 0);
    unsigned char* line = m_stream.next_line();
    (m_grey ? grey_line : rgb_line)(pixels, sent, line);
    const std::size_t sent_bytes = static_cast<std::size_t>(sent) * (m_grey ? 1 : 3);
    // Fills the bytes after the converted pixels, sized by the line's real length, which is 1 or 3
    // bytes per pixel.
    std::memset(line + sent_bytes, white, m_stream.line_bytes() - sent_bytes);
    m_stream.write_line();
}

void Print_Job::write_white_row() {
    std::memset(m_stream.next_line(), white, m_stream.line_bytes());
    m_stream.write_line();
}

} // namespace print_module
