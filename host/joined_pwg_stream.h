// The PWG Raster streams of a plot (one per page, and one per copy) joined
// into one stream as they pass: the sync word that starts every stream
// after the first is left out, so that a reader of one stream, such as a
// printing filter, reads every page. The bytes are walked as a reader
// decodes them to tell where a page's lines end and the next stream may
// start; nothing else is changed or held longer than that needs.
#pragma once

#include <cups/raster.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace plothost {

class Joined_Pwg_Stream {
  public:
    // Writes all of the bytes, or fails (false).
    using Put = bool (*)(void* context, const unsigned char* bytes, std::size_t count);

    Joined_Pwg_Stream(Put put, void* context) noexcept : m_put(put), m_context(context) {}

    // Passes the next bytes on; false when a put failed. Output that does not
    // start with a sync word passes unchanged.
    bool write(const unsigned char* bytes, std::size_t count) noexcept;
    // The bytes of one writer end here (a page's output is closed): the few
    // held back to tell whether a stream starts are passed on, and what comes
    // next may start a stream.
    bool end_of_writer() noexcept;

  private:
    enum class Part { stream_start, header, line_repeat, code, run, as_is };

    // At a stream start, with the first of its four bytes held back:
    // whether they are a sync word or the header of a stream's next page.
    // Returns how many of `bytes` it took, and sets `drop` for a sync word
    // that is left out.
    std::size_t start_stream(const unsigned char* bytes, bool& drop) noexcept;
    // Steps over the page's bytes from `bytes`; returns how many it took.
    std::size_t walk(const unsigned char* bytes, std::size_t count) noexcept;
    bool pass(const unsigned char* bytes, std::size_t count) noexcept;
    void begin_page() noexcept;
    void end_line() noexcept;

    Put m_put;
    void* m_context;
    Part m_part = Part::stream_start;
    std::size_t m_streams = 0;
    std::array<unsigned char, 4> m_held{}; // at a stream start: its first bytes so far
    std::size_t m_held_count = 0;
    std::array<unsigned char, sizeof(cups_page_header2_t)> m_header{};
    std::size_t m_header_count = 0;
    std::uint64_t m_unit_bytes = 1;
    std::uint64_t m_line_bytes = 0;
    std::uint64_t m_lines_left = 0; // of the page, planes counted apart
    std::uint64_t m_line_left = 0;  // bytes of the line not yet covered
    std::uint64_t m_run_left = 0;   // bytes of the current code still to come
};

} // namespace plothost
