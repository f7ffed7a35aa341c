#include "pwg_reader.h"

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
// repeats (up to 256 lines) and runs of up to 128 pixels, each at least
// one byte more than its pixel. Below 8 bits a pixel, the unit is a byte.
constexpr std::uint64_t lines_per_record = 256;
constexpr std::uint64_t units_per_run = 128;

std::uint64_t up_to(std::uint64_t count, std::uint64_t per) {
    return (count + per - 1) / per;
}

// The fewest bytes that can hold the page the header describes (libcups
// has checked that its bytes a line agree with its width and depth).
std::uint64_t least_page_bytes(const cups_page_header2_t& header) {
    const std::uint64_t unit_bytes = std::max<std::uint64_t>(1, header.cupsBitsPerPixel / 8);
    const std::uint64_t record =
        1 + up_to(header.cupsBytesPerLine / unit_bytes, units_per_run) * (1 + unit_bytes);
    return std::max<std::uint64_t>(1, up_to(header.cupsHeight, lines_per_record)) * record;
}

// The fields of a stream's first page header that size libcups' line
// buffer, read from the bytes before libcups allocates it.
cups_page_header2_t first_header_sizes(std::string_view stream) {
    cups_page_header2_t header{};
    const auto field = [&](std::size_t offset) {
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < 4; ++i)
            value = value << 8 | static_cast<unsigned char>(stream[4 + offset + i]);
        return value;
    };
    if (stream.size() >= 4 + sizeof(cups_page_header2_t)) {
        header.cupsWidth = field(offsetof(cups_page_header2_t, cupsWidth));
        header.cupsHeight = field(offsetof(cups_page_header2_t, cupsHeight));
        header.cupsBitsPerPixel = field(offsetof(cups_page_header2_t, cupsBitsPerPixel));
        header.cupsBytesPerLine = field(offsetof(cups_page_header2_t, cupsBytesPerLine));
    }
    return header;
}

} // namespace

Pwg_Reader::Pwg_Reader(std::string bytes, bool whole) : m_bytes(std::move(bytes)), m_whole(whole) {
    for (std::size_t at = m_bytes.find(stream_start); at != std::string::npos;
         at = m_bytes.find(stream_start, at + stream_start.size()))
        m_stream_starts.push_back(at);
    if (m_stream_starts.empty() || m_stream_starts.front() != 0)
        throw Pwg_Error("not PWG Raster output");
}

Pwg_Reader::~Pwg_Reader() {
    close_stream();
}

void Pwg_Reader::close_stream() {
    if (m_raster != nullptr)
        cupsRasterClose(m_raster);
    m_raster = nullptr;
}

bool Pwg_Reader::open_next_stream() {
    close_stream();
    if (m_next_stream == m_stream_starts.size())
        return false;
    m_position = m_stream_starts[m_next_stream];
    ++m_next_stream;
    m_stream_end =
        m_next_stream < m_stream_starts.size() ? m_stream_starts[m_next_stream] : m_bytes.size();
    check_page_fits(
        first_header_sizes(std::string_view(m_bytes).substr(m_position, m_stream_end - m_position)),
        m_pages + 1);
    m_raster = cupsRasterOpenIO(&Pwg_Reader::read_bytes, this, CUPS_RASTER_READ);
    if (m_raster == nullptr)
        throw Pwg_Error("damaged PWG Raster stream at byte " +
                        std::to_string(m_stream_starts[m_next_stream - 1]));
    return true;
}

bool Pwg_Reader::next_page(cups_page_header2_t& header) {
    bool stream_has_page = true;
    while (m_raster == nullptr || !cupsRasterReadHeader2(m_raster, &header)) {
        if (!stream_has_page)
            throw Pwg_Error("damaged PWG Raster stream at byte " +
                            std::to_string(m_stream_starts[m_next_stream - 1]) +
                            ": its page header cannot be read");
        if (!open_next_stream())
            return false;
        stream_has_page = false;
    }
    ++m_pages;
    check_page_fits(header, m_pages);
    return true;
}

void Pwg_Reader::check_page_fits(const cups_page_header2_t& header, std::size_t page) const {
    const std::size_t stream_bytes = m_stream_end - m_stream_starts[m_next_stream - 1];
    if (m_whole && least_page_bytes(header) > stream_bytes)
        throw Pwg_Error("page " + std::to_string(page) + " claims " +
                        std::to_string(header.cupsWidth) + " x " +
                        std::to_string(header.cupsHeight) + " pixels, more than the " +
                        std::to_string(stream_bytes) + " bytes of its stream can hold");
}

void Pwg_Reader::read_line(unsigned char* line, unsigned bytes) {
    if (m_raster == nullptr || cupsRasterReadPixels(m_raster, line, bytes) != bytes)
        throw Pwg_Error("the page data ends early or is damaged");
}

ssize_t Pwg_Reader::read_bytes(void* context, unsigned char* buffer, size_t length) {
    auto* reader = static_cast<Pwg_Reader*>(context);
    const std::size_t count = std::min(length, reader->m_stream_end - reader->m_position);
    std::memcpy(buffer, reader->m_bytes.data() + reader->m_position, count);
    reader->m_position += count;
    return static_cast<ssize_t>(count);
}

std::string read_output_file(const std::string& path) {
    try {
        return odrjson::read_file(win32::utf8_to_utf16(path).c_str(),
                                  std::numeric_limits<DWORD>::max());
    } catch (const odrjson::File_Error& error) {
        throw Pwg_Error(path + " " + error.what());
    }
}

} // namespace plothost
