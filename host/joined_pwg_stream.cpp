/*
 * Passes raster bytes through m_put while joining several writers' PWG raster streams into one.
 * Only the first stream's "RaS2" sync word is kept, and each later one is dropped, so the output
 * reads as one stream of pages. To find where each page ends, it walks every page header and the
 * run-length line records after it. If the very first stream does not begin with the sync word,
 * all bytes pass as is from then on.
 */
#include "joined_pwg_stream.h"

#include <algorithm>
#include <cstddef>

namespace plothost {

namespace {

constexpr std::array<unsigned char, 4> sync_word{'R', 'a', 'S', '2'};

// A line record is one byte of line repeats, then codes until the line is
// whole: a repeated unit, up to 128 literal units, or 128, which fills the
// rest of the line. The unit is a pixel's bytes when the colours are
// chunked, a colour's otherwise (at least one byte).
constexpr unsigned fill_code = 128;

// Reads a big-endian 32-bit header field at offset, e.g. bytes 00 00 01 2C give 300.
std::uint32_t field(const std::array<unsigned char, sizeof(cups_page_header2_t)>& header,
                    std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value = value << 8 | header[offset + i];
    return value;
}

} // namespace

bool Joined_Pwg_Stream::write(const unsigned char* bytes, std::size_t count) noexcept {
    std::size_t at = 0;
    // Bytes are passed in as few calls as possible; a dropped sync word splits the range, moving
    // pass_from past it.
    std::size_t pass_from = 0; // bytes from here on pass unless left out
    while (at < count && m_part != Part::as_is) {
        if (m_part != Part::stream_start) {
            at += walk(bytes + at, count - at);
            continue;
        }
        // Too few bytes remain to finish the sync word. What lies before them is passed, and the
        // rest is held for the next write, e.g. with nothing held and 3 bytes left, all 3 are
        // held.
        if (count - at < sync_word.size() - m_held_count) {
            if (!pass(bytes + pass_from, at - pass_from))
                return false;
            std::copy(bytes + at, bytes + count, m_held.begin() + m_held_count);
            m_held_count += count - at;
            return true;
        }
        const std::size_t held = m_held_count;
        bool drop = false;
        const std::size_t taken = start_stream(bytes + at, drop);
        // A dropped sync word also discards any of its bytes held from the previous write, since
        // start_stream clears the count.
        if (drop) {
            if (!pass(bytes + pass_from, at - pass_from))
                return false;
            pass_from = at + taken;
        } else if (!pass(m_held.data(), held)) { // held only at the start of a write
            return false;
        }
        at += taken;
    }
    // Passes whatever remains after the loop, including everything once the stream is as is.
    return pass(bytes + pass_from, count - pass_from);
}

bool Joined_Pwg_Stream::end_of_writer() noexcept {
    // Bytes of an unfinished sync word pass unchanged. Unless the stream is as is, the next
    // writer's first bytes are checked as a new stream's start.
    const bool passed = pass(m_held.data(), m_held_count);
    m_held_count = 0;
    if (m_part != Part::as_is)
        m_part = Part::stream_start;
    return passed;
}

bool Joined_Pwg_Stream::pass(const unsigned char* bytes, std::size_t count) noexcept {
    return count == 0 || m_put(m_context, bytes, count);
}

// Compares held and new bytes with the sync word; the caller guarantees at least wanted bytes.
// With no match on the first stream, all further bytes pass as is. With no match later, the bytes
// begin the next page header, so held bytes seed m_header and nothing is consumed. A match is
// counted, marked for dropping from the second stream on, and consumes wanted bytes.
std::size_t Joined_Pwg_Stream::start_stream(const unsigned char* bytes, bool& drop) noexcept {
    const std::size_t held = m_held_count;
    const std::size_t wanted = sync_word.size() - held;
    m_held_count = 0;
    const bool is_sync = std::equal(m_held.begin(), m_held.begin() + held, sync_word.begin()) &&
                         std::equal(bytes, bytes + wanted, sync_word.begin() + held);
    if (!is_sync && m_streams == 0) {
        m_part = Part::as_is;
        return 0;
    }
    m_part = Part::header;
    if (!is_sync) {
        // The header of the stream's next page: read from its first byte.
        std::copy_n(m_held.begin(), held, m_header.begin());
        m_header_count = held;
        return 0;
    }
    ++m_streams;
    drop = m_streams > 1;
    m_header_count = 0;
    return wanted;
}

std::size_t Joined_Pwg_Stream::walk(const unsigned char* bytes, std::size_t count) noexcept {
    switch (m_part) {
    case Part::header: {
        const std::size_t taken = std::min(count, m_header.size() - m_header_count);
        std::copy_n(bytes, taken, m_header.begin() + m_header_count);
        m_header_count += taken;
        if (m_header_count == m_header.size())
            begin_page();
        return taken;
    }
    case Part::line_repeat:
        // A repeat byte of N stands for N + 1 lines. The min keeps the count from going below zero
        // when more lines are claimed than remain.
        m_lines_left -= std::min<std::uint64_t>(m_lines_left, bytes[0] + 1u);
        m_line_left = m_line_bytes;
        // A zero-byte line has no codes, so the record ends at its repeat byte.
        if (m_line_left == 0)
            end_line();
        else
            m_part = Part::code;
        return 1;
    case Part::code: {
        const unsigned code = bytes[0];
        if (code == fill_code) {
            end_line();
            return 1;
        }
        // Codes 0 to 127 repeat one unit code + 1 times, so only one unit follows. Codes 129 to
        // 255 are 257 - code literal units, all of which follow. With 3-byte units, code 2 covers
        // 9 bytes but reads 3, and code 255 covers and reads 6. Both are clamped to what is left
        // of the line.
        const bool literal = code > fill_code;
        const std::uint64_t covered =
            std::min(m_line_left, (literal ? 257 - code : code + 1) * m_unit_bytes);
        m_run_left = literal ? covered : std::min(m_unit_bytes, m_line_left);
        m_line_left -= covered;
        m_part = Part::run;
        return 1;
    }
    case Part::run: {
        // A run may span several writes; each call takes what it can and keeps the rest in
        // m_run_left.
        const auto taken = static_cast<std::size_t>(std::min<std::uint64_t>(count, m_run_left));
        m_run_left -= taken;
        if (m_run_left == 0 && m_line_left == 0)
            end_line();
        else if (m_run_left == 0)
            m_part = Part::code;
        return taken;
    }
    // write's loop never walks in these parts; consuming everything keeps a caller from stalling.
    case Part::stream_start:
    case Part::as_is:
        break;
    }
    return count;
}

void Joined_Pwg_Stream::begin_page() noexcept {
    const std::uint32_t order = field(m_header, offsetof(cups_page_header2_t, cupsColorOrder));
    // The unit is a pixel when the colours are chunked, else one colour, rounded up to whole bytes
    // with at least one, e.g. 24 bits give 3 and 1 bit gives 1.
    const std::uint32_t unit_bits = field(
        m_header, order == CUPS_ORDER_CHUNKED ? offsetof(cups_page_header2_t, cupsBitsPerPixel)
                                              : offsetof(cups_page_header2_t, cupsBitsPerColor));
    m_unit_bytes = std::max<std::uint64_t>(1, (std::uint64_t{unit_bits} + 7) / 8);
    m_line_bytes = field(m_header, offsetof(cups_page_header2_t, cupsBytesPerLine));
    m_lines_left = field(m_header, offsetof(cups_page_header2_t, cupsHeight));
    // Planar pages hold each colour's lines separately, e.g. height 100 with 4 colours gives 400
    // line records.
    if (order == CUPS_ORDER_PLANAR)
        m_lines_left *= field(m_header, offsetof(cups_page_header2_t, cupsNumColors));
    // A page with no lines goes straight back to expecting a sync word or the next header.
    m_part = m_lines_left == 0 ? Part::stream_start : Part::line_repeat;
}

void Joined_Pwg_Stream::end_line() noexcept {
    // After the page's last line, the next bytes are either a new stream's sync word or the next
    // page's header, and start_stream decides which.
    m_part = m_lines_left == 0 ? Part::stream_start : Part::line_repeat;
}

} // namespace plothost
