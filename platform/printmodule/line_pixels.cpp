#include "line_pixels.h"

#include "printmodule/print_module_records.h"

#include <emmintrin.h>

#include <cstddef>
#include <cstring>

namespace print_module {

namespace {

unsigned char grey_of(const std::uint8_t* pixel) {
    return static_cast<unsigned char>((30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100);
}

// The grey of four band pixels as 32-bit sums: 30 R + 11 B from the low
// bytes of each pixel's two 16-bit halves, 59 G from the high byte of the
// first.
__m128i grey_sums(__m128i pixels) {
    const __m128i red_blue = _mm_and_si128(pixels, _mm_set1_epi16(0x00FF));
    const __m128i green = _mm_srli_epi16(pixels, 8);
    return _mm_add_epi32(_mm_madd_epi16(red_blue, _mm_set1_epi32(30 | 11 << 16)),
                         _mm_madd_epi16(green, _mm_set1_epi32(59)));
}

// Four band pixels as 12 bytes R, G, B and four zero bytes: each half's two
// pixels closed up to six bytes, then the halves.
__m128i rgb_of(__m128i pixels) {
    const __m128i pairs =
        _mm_or_si128(_mm_and_si128(pixels, _mm_set1_epi64x(0xFFFFFF)),
                     _mm_and_si128(_mm_srli_epi64(pixels, 8), _mm_set1_epi64x(0xFFFFFF000000)));
    return _mm_or_si128(_mm_move_epi64(pairs), _mm_slli_si128(_mm_srli_si128(pairs, 8), 6));
}

} // namespace

// Eight pixels a step, and eight of white paper at once. A sum is at most 25,500, so sum / 100 is
// exactly the high half of sum * 41,944 shifted right by 6 (41,944 / 2^22 is 1/100 within 96 /
// 2^22, too little to reach the next whole number).
void grey_line(const std::uint8_t* __restrict pixels, std::int32_t count,
               unsigned char* __restrict out) {
    static_assert(print_band_pixel_bytes == 4);
    const __m128i hundredth = _mm_set1_epi16(static_cast<short>(41944));
    const __m128i white = _mm_set1_epi32(0xFFFFFF);
    std::int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(x) * print_band_pixel_bytes;
        const __m128i first = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i second = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16));
        const __m128i both = _mm_and_si128(_mm_and_si128(first, second), white);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(both, white)) == 0xFFFF) {
            std::memset(out + x, 255, 8);
            continue;
        }
        const __m128i sums = _mm_packs_epi32(grey_sums(first), grey_sums(second));
        const __m128i greys = _mm_srli_epi16(_mm_mulhi_epu16(sums, hundredth), 6);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(greys, greys));
    }
    for (; x < count; ++x)
        out[x] = grey_of(pixels + static_cast<std::ptrdiff_t>(x) * print_band_pixel_bytes);
}

// Eight band pixels a step, stored as 24 bytes; the last pixels alone.
void rgb_line(const std::uint8_t* __restrict pixels, std::int32_t count,
              unsigned char* __restrict out) {
    static_assert(print_band_pixel_bytes == 4);
    std::int32_t x = 0;
    for (; x + 8 <= count; x += 8) {
        const std::uint8_t* in = pixels + static_cast<std::ptrdiff_t>(x) * print_band_pixel_bytes;
        const __m128i first = rgb_of(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)));
        const __m128i second = rgb_of(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 16)));
        unsigned char* line = out + 3 * static_cast<std::ptrdiff_t>(x);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(line),
                         _mm_or_si128(first, _mm_slli_si128(second, 12)));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(line + 16), _mm_srli_si128(second, 4));
    }
    for (; x < count; ++x)
        std::memcpy(out + 3 * static_cast<std::ptrdiff_t>(x),
                    pixels + static_cast<std::ptrdiff_t>(x) * print_band_pixel_bytes, 3);
}

} // namespace print_module
