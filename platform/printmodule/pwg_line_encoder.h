// The lines of a PWG Raster page, compressed as the format has them: equal
// lines in a row are held as one line with a repeat count, and each group of
// lines leaves in one call of the sink, when a different line arrives, when
// its count reaches 256 or at the page's last line.
#pragma once

#include <cstddef>
#include <vector>

namespace print_module {

class Pwg_Line_Encoder {
  public:
    // Takes one group's bytes; false when refused.
    using Sink = bool (*)(void* context, const unsigned char* bytes, std::size_t length);
    // Bytes per pixel, colours chunked.
    enum class Pixel : unsigned { grey = 1, rgb = 3 };

    Pwg_Line_Encoder(Sink sink, void* context) : m_sink(sink), m_context(context) {}

    // A page of `height` lines of `width` pixels (both at least 1). A group
    // still held from a page left unfinished is dropped.
    void begin_page(std::size_t width, Pixel pixel, std::size_t height);

    // Where the caller writes the next line, every byte of it.
    unsigned char* next_line() { return m_next.data(); }
    std::size_t line_bytes() const { return m_next.size(); }
    // Takes the line written at next_line(); false when the sink refused a
    // group. Lines past the page's height are dropped.
    bool add_line();

  private:
    bool send_group();

    Sink m_sink;
    void* m_context;
    std::size_t m_width = 0;
    Pixel m_pixel = Pixel::grey;
    std::size_t m_lines_left = 0;
    unsigned m_count = 0;              // lines in the held group, 0 when none
    std::vector<unsigned char> m_next; // the line being written
    std::vector<unsigned char> m_held; // the held group's line
    std::vector<unsigned char> m_group;
};

} // namespace print_module
