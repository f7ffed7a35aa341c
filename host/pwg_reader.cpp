#include "pwg_reader.h"

#include "json_input.h"
#include "odrjson/json_file.h"
#include "win32/utf8.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>

namespace plothost {

namespace {

// The sync word followed by the MediaClass text every PWG page header carries.
constexpr std::string_view stream_start("RaS2PwgRaster\0", 14);

// The page's lines are compressed: a line record is one byte of line
// repeats (up to 256 lines), then codes until the line is whole: a repeated
// unit, up to 128 literal units, or 128, which fills the rest of the line.
// The unit is a pixel's bytes when the colours are chunked, a colour's
// otherwise (at least one byte).
constexpr std::uint64_t lines_per_record = 256;
constexpr unsigned fill_code = 128;

std::uint64_t up_to(std::uint64_t count, std::uint64_t per) {
    return (count + per - 1) / per;
}

// The fewest bytes that can hold the page the header describes: a line
// count and a fill code for every 256 lines.
std::uint64_t least_page_bytes(const cups_page_header2_t& header) {
    return std::max<std::uint64_t>(1, up_to(header.cupsHeight, lines_per_record)) * 2;
}

constexpr std::size_t sync_word_bytes = 4;
constexpr std::size_t header_bytes = sizeof(cups_page_header2_t);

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

// Where the compressed lines of the page that starts at `at` end, walked as
// libcups decodes them from the header it read (runs past a line's end are
// cut to it; planes are lines of their own); npos when the bytes end first.
// Each step takes at least one byte, so a header that claims a huge page
// costs no more than the bytes there are.
std::size_t page_data_end(std::string_view bytes, std::size_t at,
                          const cups_page_header2_t& header) {
    // Read as a number: a damaged header may hold a value outside the enumeration.
    unsigned order = 0;
    std::memcpy(&order, &header.cupsColorOrder, sizeof order);
    const unsigned unit_bits =
        order == CUPS_ORDER_CHUNKED ? header.cupsBitsPerPixel : header.cupsBitsPerColor;
    const std::uint64_t unit_bytes = std::max<std::uint64_t>(1, (std::uint64_t{unit_bits} + 7) / 8);
    std::uint64_t lines = header.cupsHeight;
    if (order == CUPS_ORDER_PLANAR)
        lines *= header.cupsNumColors;
    while (lines > 0) {
        if (at >= bytes.size())
            return std::string_view::npos;
        lines -= std::min<std::uint64_t>(lines, static_cast<unsigned char>(bytes[at++]) + 1u);
        for (std::uint64_t left = header.cupsBytesPerLine; left > 0;) {
            if (at >= bytes.size())
                return std::string_view::npos;
            const unsigned code = static_cast<unsigned char>(bytes[at++]);
            if (code == fill_code)
                break;
            const bool literal = code > fill_code;
            const std::uint64_t covered =
                std::min<std::uint64_t>(left, (literal ? 257 - code : code + 1) * unit_bytes);
            const std::uint64_t taken = literal ? covered : std::min(unit_bytes, left);
            if (bytes.size() - at < taken)
                return std::string_view::npos;
            at += static_cast<std::size_t>(taken);
            left -= covered;
        }
    }
    return at;
}

} // namespace

Pwg_Reader::Pwg_Reader(std::string bytes, bool whole) : m_bytes(std::move(bytes)), m_whole(whole) {
    for (std::size_t at = m_bytes.find(stream_start); at != std::string::npos;
         at = m_bytes.find(stream_start, at + stream_start.size()))
        m_stream_starts.push_back(at);
    if (m_stream_starts.empty() || m_stream_starts.front() != 0)
        throw Pwg_Error("not PWG Raster output");
}

void Pwg_Reader::open_next_stream() {
    ++m_next_stream;
    m_stream_end =
        m_next_stream < m_stream_starts.size() ? m_stream_starts[m_next_stream] : m_bytes.size();
    m_job_pages = 0;
    m_next_header = current_stream_start() + sync_word_bytes;
}

bool Pwg_Reader::next_page(cups_page_header2_t& header) {
    m_raster.reset();
    // A stream ends with the data of its last page; bytes after it are a
    // page that cannot be read, and so is a stream without one.
    if (m_next_header == std::string_view::npos || m_next_header >= m_stream_end) {
        if (m_next_stream == m_stream_starts.size())
            return false;
        open_next_stream();
    }
    m_page_start = m_next_header;
    const std::string page = page_name(m_job_pages + 1);
    check_page(header_sizes(stream(), m_page_start), page);
    m_position = current_stream_start();
    m_raster.reset(cupsRasterOpenIO(&Pwg_Reader::read_bytes, this, CUPS_RASTER_READ));
    if (m_raster == nullptr || !cupsRasterReadHeader2(m_raster.get(), &header))
        throw Pwg_Error(page + " cannot be read: its header at byte " +
                        std::to_string(m_page_start) + " is damaged");
    ++m_job_pages;
    m_next_header = page_data_end(stream(), m_page_start + header_bytes, header);
    return true;
}

std::string_view Pwg_Reader::stream() const {
    return std::string_view(m_bytes).substr(0, m_stream_end);
}

std::string Pwg_Reader::page_name(std::size_t job_page) const {
    if (m_stream_starts.size() == 1)
        return "page " + std::to_string(job_page);
    return "job " + std::to_string(m_next_stream) + " page " + std::to_string(job_page);
}

void Pwg_Reader::check_page(const cups_page_header2_t& header, const std::string& page) const {
    if (header.cupsBytesPerLine > most_line_bytes)
        throw Pwg_Error(page + " claims lines of " + std::to_string(header.cupsBytesPerLine) +
                        " bytes; lines of more than " + std::to_string(most_line_bytes) +
                        " bytes are not read");
    const std::size_t stream_bytes = m_stream_end - current_stream_start();
    if (m_whole && least_page_bytes(header) > stream_bytes)
        throw Pwg_Error(page + " claims " + std::to_string(header.cupsWidth) + " x " +
                        std::to_string(header.cupsHeight) + " pixels, more than the " +
                        std::to_string(stream_bytes) + " bytes of its stream can hold");
}

void Pwg_Reader::read_line(unsigned char* line, unsigned bytes) {
    if (m_raster == nullptr || cupsRasterReadPixels(m_raster.get(), line, bytes) != bytes)
        throw Pwg_Error(page_name() + " cannot be read: its data ends early or is damaged");
}

ssize_t Pwg_Reader::read_bytes(void* context, unsigned char* buffer, size_t length) {
    auto* reader = static_cast<Pwg_Reader*>(context);
    const std::size_t sync_end = reader->current_stream_start() + sync_word_bytes;
    if (reader->m_position == sync_end)
        reader->m_position = reader->m_page_start;
    const std::size_t end = reader->m_position < sync_end ? sync_end : reader->m_stream_end;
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
