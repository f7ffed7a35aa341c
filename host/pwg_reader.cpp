#include "pwg_reader.h"

#include "json_input.h"
#include "odrjson/json_file.h"
#include "win32/utf8.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <string_view>

namespace plothost {

namespace {

// The sync word followed by the MediaClass text every PWG page header carries.
constexpr std::string_view stream_start("RaS2PwgRaster\0", 14);
constexpr std::size_t sync_word_bytes = 4;
constexpr std::size_t header_bytes = sizeof(cups_page_header2_t);

// The page's lines are compressed: a line record is one byte of line
// repeats (up to 256 lines), then codes until the line is whole: a repeated
// unit, up to 128 literal units, or 128, which fills the rest of the line.
constexpr std::uint64_t lines_per_record = 256;
constexpr unsigned fill_code = 128;

// A unit of the fill code's colour, as long as the longest unit (240 bits).
constexpr auto white_unit = [] {
    std::array<unsigned char, 32> unit{};
    unit.fill(0xff);
    return unit;
}();
constexpr std::array<unsigned char, 32> no_ink_unit{};

std::uint64_t up_to(std::uint64_t count, std::uint64_t per) {
    return (count + per - 1) / per;
}

// The fewest bytes that can hold the page the header describes: a line
// count and a fill code for every 256 lines.
std::uint64_t least_page_bytes(const cups_page_header2_t& header) {
    return std::max<std::uint64_t>(1, up_to(header.cupsHeight, lines_per_record)) * 2;
}

// The fields of the page header at `at` that size libcups' buffers, read
// from the bytes before libcups allocates them; zero when the bytes end
// before the header does.
cups_page_header2_t header_sizes(std::string_view bytes, std::size_t at) {
    cups_page_header2_t header{};
    const auto field = [&](std::size_t offset) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(bytes[at + offset + i]);
        return value;
    };
    if (at <= bytes.size() && bytes.size() - at >= header_bytes) {
        header.cupsWidth = field(offsetof(cups_page_header2_t, cupsWidth));
        header.cupsHeight = field(offsetof(cups_page_header2_t, cupsHeight));
        header.cupsBytesPerLine = field(offsetof(cups_page_header2_t, cupsBytesPerLine));
    }
    return header;
}

} // namespace

// As libcups decodes them: the unit is a pixel's bytes when the colours are
// chunked, a colour's otherwise (at least one byte); the fill code's colour
// is white in the colour spaces of light.
Pwg_Reader::Line_Format Pwg_Reader::line_format(const cups_page_header2_t& header) {
    const unsigned order = pwg_number(header.cupsColorOrder);
    const unsigned unit_bits =
        order == CUPS_ORDER_CHUNKED ? header.cupsBitsPerPixel : header.cupsBitsPerColor;
    const unsigned space = pwg_number(header.cupsColorSpace);
    std::uint64_t lines = header.cupsHeight;
    if (order == CUPS_ORDER_PLANAR)
        lines *= header.cupsNumColors;
    return {std::max<std::uint64_t>(1, (std::uint64_t{unit_bits} + 7) / 8), header.cupsBytesPerLine,
            lines,
            space == CUPS_CSPACE_W || space == CUPS_CSPACE_RGB || space == CUPS_CSPACE_SW ||
                space == CUPS_CSPACE_SRGB || space == CUPS_CSPACE_RGBW ||
                space == CUPS_CSPACE_ADOBERGB};
}

// Runs past a line's end are cut to it.
std::size_t Pwg_Reader::decode_record(std::string_view bytes, std::size_t at,
                                      const Line_Format& format, Pwg_Lines& lines) {
    lines.runs.clear();
    if (at >= bytes.size())
        return std::string_view::npos;
    lines.lines = static_cast<unsigned char>(bytes[at++]) + std::uint64_t{1};
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::uint64_t left = format.line_bytes; left > 0;) {
        if (at >= bytes.size())
            return std::string_view::npos;
        const unsigned code = static_cast<unsigned char>(bytes[at++]);
        if (code == fill_code) {
            lines.runs.push_back(
                {(format.white_fill ? white_unit : no_ink_unit).data(), format.unit_bytes, left});
            break;
        }
        const bool literal = code > fill_code;
        const std::uint64_t covered =
            std::min<std::uint64_t>(left, (literal ? 257 - code : code + 1) * format.unit_bytes);
        const std::uint64_t taken = literal ? covered : std::min(format.unit_bytes, left);
        if (bytes.size() - at < taken)
            return std::string_view::npos;
        lines.runs.push_back({data + at, literal ? covered : format.unit_bytes, covered});
        at += static_cast<std::size_t>(taken);
        left -= covered;
    }
    return at;
}

std::size_t Pwg_Reader::page_data_end(std::string_view bytes, std::size_t at,
                                      const Line_Format& format) {
    Pwg_Lines record;
    for (std::uint64_t lines = format.lines; lines > 0; lines -= std::min(lines, record.lines)) {
        at = decode_record(bytes, at, format, record);
        if (at == std::string_view::npos)
            return at;
    }
    return at;
}

Pwg_Reader::Pwg_Reader(std::string bytes, bool whole) : m_bytes(std::move(bytes)), m_whole(whole) {
    if (!std::string_view(m_bytes).starts_with(stream_start))
        throw Pwg_Error("not PWG Raster output");
    find_pages();
}

// From the start, page after page: a page's header lies where the page
// before it ends, unless a new stream starts there. The walk stops at a
// page that cannot be read, or whose data runs past the bytes.
void Pwg_Reader::find_pages() {
    std::size_t sync_word = 0;
    std::size_t job_page = 0;
    for (std::size_t at = 0; at < m_bytes.size();) {
        if (std::string_view(m_bytes).substr(at).starts_with(stream_start)) {
            sync_word = at;
            at += sync_word_bytes;
            ++m_jobs;
            job_page = 0;
        }
        m_pages.push_back({m_jobs, ++job_page, sync_word, at, std::string_view::npos});
        m_page = m_pages.size() - 1;
        cups_page_header2_t header;
        if (page_fault() || !open_page(header))
            break;
        at = page_data_end(m_bytes, at + header_bytes, line_format(header));
        m_pages.back().data_end = at;
    }
    m_raster.reset();
}

bool Pwg_Reader::open_page(cups_page_header2_t& header) {
    m_position = page().sync_word;
    m_raster.reset(cupsRasterOpenIO(&Pwg_Reader::read_bytes, this, CUPS_RASTER_READ));
    return m_raster != nullptr && cupsRasterReadHeader2(m_raster.get(), &header);
}

bool Pwg_Reader::next_page(cups_page_header2_t& header) {
    m_raster.reset();
    if (m_next_page == m_pages.size())
        return false;
    m_page = m_next_page++;
    if (const std::optional<std::string> fault = page_fault())
        throw Pwg_Error(*fault);
    if (!open_page(header))
        throw Pwg_Error(page_name() + " cannot be read: its header at byte " +
                        std::to_string(page().header) + " is damaged");
    m_format = line_format(header);
    m_record = page().header + header_bytes;
    m_lines_left = m_format.lines;
    return true;
}

std::size_t Pwg_Reader::page_end() const {
    return std::min(page().data_end, m_bytes.size());
}

std::string Pwg_Reader::page_name() const {
    const std::string job_page = "page " + std::to_string(page().job_page);
    return m_jobs == 1 ? job_page : "job " + std::to_string(page().job) + " " + job_page;
}

std::optional<std::string> Pwg_Reader::page_fault() const {
    const Page_Place& place = page();
    const cups_page_header2_t header = header_sizes(m_bytes, place.header);
    if (header.cupsBytesPerLine > most_line_bytes)
        return page_name() + " claims lines of " + std::to_string(header.cupsBytesPerLine) +
               " bytes; lines of more than " + std::to_string(most_line_bytes) +
               " bytes are not read";
    const std::size_t stream_bytes = m_bytes.size() - place.sync_word;
    if (m_whole && least_page_bytes(header) > stream_bytes)
        return page_name() + " claims " + std::to_string(header.cupsWidth) + " x " +
               std::to_string(header.cupsHeight) + " pixels, more than the " +
               std::to_string(stream_bytes) + " bytes of its stream can hold";
    return std::nullopt;
}

void Pwg_Reader::read_line(unsigned char* line, unsigned bytes) {
    if (m_raster == nullptr || cupsRasterReadPixels(m_raster.get(), line, bytes) != bytes)
        throw Pwg_Error(page_name() + " cannot be read: its data ends early or is damaged");
}

bool Pwg_Reader::next_lines(Pwg_Lines& lines) {
    if (m_raster == nullptr || m_lines_left == 0)
        return false;
    m_record =
        decode_record(std::string_view(m_bytes).substr(0, page_end()), m_record, m_format, lines);
    if (m_record == std::string_view::npos)
        throw Pwg_Error(page_name() + " cannot be read: its data ends early or is damaged");
    lines.lines = std::min(lines.lines, m_lines_left);
    m_lines_left -= lines.lines;
    return true;
}

ssize_t Pwg_Reader::read_bytes(void* context, unsigned char* buffer, size_t length) {
    auto* reader = static_cast<Pwg_Reader*>(context);
    const Page_Place& place = reader->page();
    const std::size_t sync_end = place.sync_word + sync_word_bytes;
    if (reader->m_position == sync_end)
        reader->m_position = place.header;
    const std::size_t end = reader->m_position < sync_end ? sync_end : reader->page_end();
    const std::size_t count = std::min(length, end - reader->m_position);
    std::memcpy(buffer, reader->m_bytes.data() + reader->m_position, count);
    reader->m_position += count;
    return static_cast<ssize_t>(count);
}

std::string read_output_file(const std::string& path) {
    try {
        return odrjson::read_file(win32::utf8_to_utf16(path).c_str(),
                                  std::numeric_limits<DWORD>::max());
    } catch (const odrjson::File_Error& error) {
        constexpr std::size_t largest = std::numeric_limits<DWORD>::max();
        throw Pwg_Error(path + ": cannot read it: " + file_failure_reason(error, largest));
    }
}

} // namespace plothost
