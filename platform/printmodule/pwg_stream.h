// A PWG Raster stream written through the driver's output callback as it is
// encoded: its start and the page headers by libcups, the lines by the line
// encoder, which keeps one line: a run of equal lines leaves as a repeat
// count when the next different line (or the page's last) arrives.
#pragma once

#include "printmodule/print_module_records.h"
#include "pwg_line_encoder.h"

#include <cups/raster.h>

#include <cstddef>

namespace print_module {

class Pwg_Stream {
  public:
    // Writes the stream's start; refused with -15 when the output fails.
    Pwg_Stream(Print_Output_Callback output, void* module_value);
    ~Pwg_Stream();

    Pwg_Stream(const Pwg_Stream&) = delete;
    Pwg_Stream& operator=(const Pwg_Stream&) = delete;

    void begin_page(cups_page_header2_t& header);
    // Where the page's next line is written, all header.cupsBytesPerLine
    // bytes of it; write_line sends it.
    unsigned char* next_line() { return m_lines.next_line(); }
    std::size_t line_bytes() const { return m_lines.line_bytes(); }
    void write_line();

    // The output refused bytes once; nothing more can be sent.
    bool failed() const { return m_failed; }

  private:
    static bool send(void* context, const unsigned char* bytes, std::size_t length);
    static ssize_t write_out(void* context, unsigned char* bytes, size_t length);
    [[noreturn]] void reject_output(const char* what) const;

    Print_Output_Callback m_output;
    void* m_module_value;
    bool m_failed = false;
    cups_raster_t* m_raster = nullptr;
    Pwg_Line_Encoder m_lines{&Pwg_Stream::send, this};
};

} // namespace print_module
