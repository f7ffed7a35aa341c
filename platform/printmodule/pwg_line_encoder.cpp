#include "pwg_line_encoder.h"

#include <emmintrin.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <utility>

namespace print_module {

namespace {

constexpr unsigned max_group_lines = 256;
constexpr std::size_t max_packet_pixels = 128; // in one run or one literal

template <std::size_t Bpp> bool equals_next(const unsigned char* pixel) {
    return std::memcmp(pixel, pixel + Bpp, Bpp) == 0;
}

// The first byte in [from, to) that equals (or, for Equal false, differs
// from) the byte Step further; `to` when none does. Sixteen bytes a step,
// the last step overlapping the one before; reads up to byte to + Step - 1.
template <std::size_t Step, bool Equal>
std::size_t first_byte(const unsigned char* line, std::size_t from, std::size_t to) {
    constexpr std::size_t step_bytes = sizeof(__m128i);
    if (to - from < step_bytes) {
        for (std::size_t byte = from; byte < to; ++byte) {
            if ((line[byte] == line[byte + Step]) == Equal)
                return byte;
        }
        return to;
    }
    for (std::size_t byte = from;; byte += step_bytes) {
        byte = std::min(byte, to - step_bytes);
        const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + byte));
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line + byte + Step));
        const auto equal = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, next)));
        if (const unsigned found = Equal ? equal : ~equal & 0xFFFFu)
            return byte + static_cast<std::size_t>(std::countr_zero(found));
        if (byte == to - step_bytes)
            return to;
    }
}

// The first pixel in [from, to) that differs from its next one; `to` when
// none does. Reads up to pixel `to`, which is in the line.
template <std::size_t Bpp>
std::size_t first_change(const unsigned char* line, std::size_t from, std::size_t to) {
    return first_byte<Bpp, false>(line, from * Bpp, to * Bpp) / Bpp;
}

// The first pixel in [from, to) equal to its next one; `to` when none is.
// Reads up to pixel `to`, which is in the line.
template <std::size_t Bpp>
std::size_t first_repeat(const unsigned char* line, std::size_t from, std::size_t to) {
    if constexpr (Bpp == 1) {
        return first_byte<1, true>(line, from, to);
    } else {
        for (std::size_t pixel = from; pixel < to; ++pixel) {
            if (equals_next<Bpp>(line + pixel * Bpp))
                return pixel;
        }
        return to;
    }
}

unsigned char* put_pixels(unsigned char* out, const unsigned char* pixels, std::size_t bytes) {
    std::memcpy(out, pixels, bytes);
    return out + bytes;
}

// One line of `width` pixels as runs and literals of up to 128 pixels: a run
// of n equal pixels is n - 1 and the pixel; a literal of n is 257 - n and
// its pixels, and ends before a pixel equal to its next one; the last pixel
// joins a literal that reaches it, and alone is a run of one. Each packet
// of n pixels takes at most n * (1 + Bpp) bytes at `out`.
template <std::size_t Bpp>
unsigned char* encode_line(const unsigned char* line, std::size_t width, unsigned char* out) {
    const std::size_t last = width - 1;
    std::size_t at = 0;
    while (at < width) {
        const unsigned char* pixel = line + at * Bpp;
        if (at == last) {
            *out++ = 0;
            out = put_pixels(out, pixel, Bpp);
            ++at;
        } else if (equals_next<Bpp>(pixel)) {
            const std::size_t limit = std::min(at + max_packet_pixels - 1, last);
            const std::size_t count = first_change<Bpp>(line, at + 1, limit) - at + 1;
            *out++ = static_cast<unsigned char>(count - 1);
            out = put_pixels(out, pixel, Bpp);
            at += count;
        } else {
            const std::size_t limit = std::min(at + max_packet_pixels, last);
            const std::size_t stop = first_repeat<Bpp>(line, at + 1, limit);
            std::size_t count = stop - at;
            if (stop == last && count < max_packet_pixels)
                ++count;
            *out++ = static_cast<unsigned char>(257 - count);
            out = put_pixels(out, pixel, count * Bpp);
            at += count;
        }
    }
    return out;
}

} // namespace

void Pwg_Line_Encoder::begin_page(std::size_t width, Pixel pixel, std::size_t height) {
    const auto pixel_bytes = static_cast<std::size_t>(pixel);
    m_width = width;
    m_pixel = pixel;
    m_lines_left = height;
    m_count = 0;
    m_next.resize(width * pixel_bytes);
    m_held.resize(width * pixel_bytes);
    m_group.resize(1 + width * (1 + pixel_bytes));
}

bool Pwg_Line_Encoder::add_line() {
    if (m_lines_left == 0)
        return true;
    --m_lines_left;
    if (m_count > 0 && std::memcmp(m_next.data(), m_held.data(), m_held.size()) != 0 &&
        !send_group())
        return false;
    if (m_count == 0)
        m_next.swap(m_held);
    ++m_count;
    if (m_count == max_group_lines || m_lines_left == 0)
        return send_group();
    return true;
}

bool Pwg_Line_Encoder::send_group() {
    m_group[0] = static_cast<unsigned char>(std::exchange(m_count, 0) - 1);
    const unsigned char* end =
        (m_pixel == Pixel::grey ? encode_line<1> : encode_line<3>)(m_held.data(), m_width,
                                                                   m_group.data() + 1);
    return m_sink(m_context, m_group.data(), static_cast<std::size_t>(end - m_group.data()));
}

} // namespace print_module
