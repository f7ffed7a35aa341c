#include "print_job.h"

#include "media_types.h"
#include "printmodule/print_module_interface.h"
#include "pwg_media_name.h"
#include "rejection.h"

#include <algorithm>
#include <bit>
#include <cstdio>
#include <cstring>
#include <string>

namespace print_module {

namespace {

constexpr unsigned char white = 255;
constexpr unsigned points_per_inch = 72;

unsigned points(std::int32_t dots, std::int32_t dpi) {
    return static_cast<unsigned>((static_cast<long long>(dots) * points_per_inch + dpi / 2) / dpi);
}

constexpr long long hundredths_mm_per_inch = 2540;

int hundredths_mm(std::int32_t dots, std::int32_t dpi) {
    return static_cast<int>((static_cast<long long>(dots) * hundredths_mm_per_inch + dpi / 2) /
                            dpi);
}

template <std::size_t Size> void set_text(char (&field)[Size], const std::string& text) {
    std::snprintf(field, Size, "%s", text.c_str());
}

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

unsigned char grey_of(const std::uint8_t* pixel) {
    return static_cast<unsigned char>((30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100);
}

// Band pixels R, G, B, 0 to `count` line pixels of one or three bytes.
void grey_line(const std::uint8_t* __restrict pixels, std::int32_t count,
               unsigned char* __restrict out) {
    for (std::int32_t x = 0; x < count; ++x)
        out[x] = grey_of(pixels + static_cast<std::ptrdiff_t>(x) * print_band_pixel_bytes);
}

// Two band pixels at a time as one word; each word stored brings two bytes
// past its pixels that the next pair overwrites, so the last pixels that
// would reach past the line are copied alone.
void rgb_line(const std::uint8_t* __restrict pixels, std::int32_t count,
              unsigned char* __restrict out) {
    static_assert(std::endian::native == std::endian::little);
    static_assert(print_band_pixel_bytes == 4);
    std::ptrdiff_t x = 0;
    for (; x + 3 <= count; x += 2) {
        std::uint64_t pair;
        std::memcpy(&pair, pixels + x * print_band_pixel_bytes, sizeof pair);
        pair = (pair & 0xFFFFFFu) | (pair >> 8 & 0xFFFFFF000000u);
        std::memcpy(out + 3 * x, &pair, sizeof pair);
    }
    for (; x < count; ++x)
        std::memcpy(out + 3 * x, pixels + x * print_band_pixel_bytes, 3);
}

} // namespace

Print_Job::Print_Job(const Job_Parameters& job) : m_job(job), m_stream(job.output, this) {}

void Print_Job::expect_state(bool page_open, const char* entry_point) const {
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
    m_line.assign(header.cupsBytesPerLine, white);
    m_stream.begin_page(header);
    m_grey = page.grey;
    m_next_row = 0;
    m_page_open = true;
}

void Print_Job::band_out(const Print_Band_Header* header, const Print_Band_Data* data,
                         const void* reserved, const Print_Band_Rect* rect,
                         const Print_Band_Extra* extra) {
    expect_state(true, "BandOut");
    const Band band = check_band(header, data, reserved, rect, extra, m_next_row);
    for (std::int32_t row = 0; row < band.rows; ++row) {
        // Rows past the page's end are dropped.
        if (band.top + row < m_job.printable_height)
            write_row(band.pixels + static_cast<std::ptrdiff_t>(row) * band.stride, band.width);
    }
    m_next_row = band.top + band.rows;
}

void Print_Job::terminate_page() {
    expect_state(true, "TerminatePage");
    for (std::int32_t row = m_next_row; row < m_job.printable_height; ++row)
        write_white_row();
    m_page_open = false;
    m_line.clear();
}

// The band is cut to the page width, or padded with white.
void Print_Job::write_row(const std::uint8_t* pixels, std::int32_t width) {
    const std::int32_t sent = std::max(std::min(width, m_job.printable_width), 0);
    (m_grey ? grey_line : rgb_line)(pixels, sent, m_line.data());
    std::fill(m_line.begin() + sent * (m_grey ? 1 : 3), m_line.end(), white);
    m_stream.write_line(m_line.data(), static_cast<unsigned>(m_line.size()));
}

void Print_Job::write_white_row() {
    std::fill(m_line.begin(), m_line.end(), white);
    m_stream.write_line(m_line.data(), static_cast<unsigned>(m_line.size()));
}

} // namespace print_module
