#include "pwg_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

namespace plothost {

namespace {

// The sync word followed by the MediaClass text every PWG page header carries.
constexpr std::string_view stream_start("RaS2PwgRaster\0", 14);

} // namespace

Pwg_Reader::Pwg_Reader(std::string bytes) : m_bytes(std::move(bytes)) {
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
    m_raster = cupsRasterOpenIO(&Pwg_Reader::read_bytes, this, CUPS_RASTER_READ);
    if (m_raster == nullptr)
        throw Pwg_Error("damaged PWG Raster stream at byte " +
                        std::to_string(m_stream_starts[m_next_stream - 1]));
    return true;
}

bool Pwg_Reader::next_page(cups_page_header2_t& header) {
    while (m_raster == nullptr || !cupsRasterReadHeader2(m_raster, &header))
        if (!open_next_stream())
            return false;
    return true;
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
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw Pwg_Error("cannot open " + path);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    if (file.bad())
        throw Pwg_Error("cannot read " + path);
    return bytes.str();
}

} // namespace plothost
