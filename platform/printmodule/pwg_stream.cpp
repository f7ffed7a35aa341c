/*
 * Sends libcups' raster writer and the line encoder to the one output callback. Both write through
 * send, which sets m_failed at the first refusal, after which every later send is refused without
 * calling out. The constructor opens the PWG writer, begin_page writes a header and sizes the
 * encoder, and write_line hands over one line. Any refusal becomes a spooler-error rejection.
 */
#include "pwg_stream.h"

#include "printmodule/print_module_interface.h"
#include "rejection.h"

#include <algorithm>
#include <climits>
#include <string>

namespace print_module {

Pwg_Stream::Pwg_Stream(Print_Output_Callback output, void* module_value)
    : m_output(output), m_module_value(module_value) {
    // libcups writes the stream's start through write_out as the writer is opened.
    m_raster = cupsRasterOpenIO(&Pwg_Stream::write_out, this, CUPS_RASTER_WRITE_PWG);
    if (m_raster == nullptr)
        reject_output("the stream's start");
}

Pwg_Stream::~Pwg_Stream() {
    if (m_raster != nullptr)
        cupsRasterClose(m_raster);
}

// The stream's start and the page headers come from libcups; the lines
// bypass it.
void Pwg_Stream::begin_page(cups_page_header2_t& header) {
    if (cupsRasterWriteHeader2(m_raster, &header) == 0)
        reject_output("the page header");
    // The encoder's line size comes from this same header, so it matches cupsBytesPerLine.
    m_lines.begin_page(header.cupsWidth,
                       header.cupsNumColors == 1 ? Pwg_Line_Encoder::Pixel::grey
                                                 : Pwg_Line_Encoder::Pixel::rgb,
                       header.cupsHeight);
}

void Pwg_Stream::write_line() {
    if (!m_lines.add_line())
        reject_output("a line");
}

bool Pwg_Stream::send(void* context, const unsigned char* bytes, std::size_t length) {
    auto* stream = static_cast<Pwg_Stream*>(context);
    if (stream->m_failed)
        return false;
    for (std::size_t sent = 0; sent < length;) {
        // The callback takes an int32 count, so longer buffers go out in chunks of at most
        // INT32_MAX bytes.
        const auto count =
            static_cast<std::int32_t>(std::min<std::size_t>(length - sent, INT32_MAX));
        // Only a return of 1 counts as accepted; any other value stops the stream for good.
        if (stream->m_output(stream->m_module_value, bytes + sent, count) != 1) {
            stream->m_failed = true;
            return false;
        }
        sent += static_cast<std::size_t>(count);
    }
    return true;
}

ssize_t Pwg_Stream::write_out(void* context, unsigned char* bytes, size_t length) {
    // libcups expects the full byte count on success and -1 on failure.
    return send(context, bytes, length) ? static_cast<ssize_t>(length) : -1;
}

void Pwg_Stream::reject_output(const char* what) const {
    reject(print_module_spooler_error, std::string("the output callback did not take ") + what);
}

} // namespace print_module
