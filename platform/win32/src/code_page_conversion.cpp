/*
 * Converts between UTF-16 and a code page through iconv, handing it raw UTF-16LE units. encode and
 * decode first resolve pseudo code pages with actual_code_page and open a Converter. They then
 * loop: Converter::run converts up to the first sequence iconv rejects, the caller appends a
 * replacement, steps past that sequence and calls run again. The ANSI code page is a process-wide
 * atomic that only the testing seam changes. When iconv rejects one of the five unassigned 1252
 * bytes, it is mapped to the C1 control of the same value, in both directions.
 */
#include "code_page_conversion.h"

#include "win32/codepage.h"
#include "win32/testing.h"

#include <atomic>
#include <bit>
#include <cerrno>
#include <iconv.h>

// The units are read straight from char16_t memory but described to iconv as UTF-16LE, which
// matches only on a little-endian host.
static_assert(std::endian::native == std::endian::little,
              "UTF-16 units are handed to iconv as UTF-16LE");

namespace win32 {

namespace {

constexpr UINT default_ansi_code_page = 1252;
std::atomic<UINT> ansi_code_page{default_ansi_code_page};

constexpr std::string_view utf8_replacement = "\xEF\xBF\xBD";

// The iconv name of a code page.
std::string iconv_name(UINT code_page) {
    // Every other number becomes "CP" plus the number, so 437 gives "CP437"; whether iconv knows
    // that name is what code_page_available reports.
    return code_page == CP_UTF8 ? "UTF-8" : "CP" + std::to_string(code_page);
}

// Code page 1252 leaves five bytes unassigned; the target maps them to the C1
// controls of the same value, both ways, and so does this.
bool is_1252_hole(unsigned value) {
    return value == 0x81 || value == 0x8D || value == 0x8F || value == 0x90 || value == 0x9D;
}

class Converter {
  public:
    Converter(const std::string& to, const std::string& from)
        : descriptor_(iconv_open(to.c_str(), from.c_str())) {}
    ~Converter() {
        if (valid())
            iconv_close(descriptor_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // iconv_open answers (iconv_t)-1 for a name it does not know; such a descriptor is neither
    // used nor closed.
    bool valid() const { return descriptor_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can, appending to out; stops at the end of the
    // input or at a sequence it cannot convert (answering false, with the
    // input left at that sequence).
    bool run(const char*& in, std::size_t& in_left, std::string& out) {
        // Output goes through a 256-byte buffer. E2BIG only means the buffer filled, so the loop
        // appends what was written and continues. Any other error stops the loop with in pointing
        // at the rejected sequence.
        char chunk[256];
        while (in_left > 0) {
            char* chunk_end = chunk;
            std::size_t chunk_left = sizeof chunk;
            const std::size_t result =
                iconv(descriptor_, const_cast<char**>(&in), &in_left, &chunk_end, &chunk_left);
            // errno is taken right after iconv, before the append below can run and disturb it.
            const int error = errno;
            out.append(chunk, static_cast<std::size_t>(chunk_end - chunk));
            if (result == static_cast<std::size_t>(-1) && error != E2BIG)
                return false;
        }
        char* chunk_end = chunk;
        std::size_t chunk_left = sizeof chunk;
        // The call with null input writes any closing shift sequence a stateful target encoding
        // needs, so the output ends in its initial state.
        iconv(descriptor_, nullptr, nullptr, &chunk_end,
              &chunk_left); // shift back to the initial state
        out.append(chunk, static_cast<std::size_t>(chunk_end - chunk));
        return true;
    }

  private:
    iconv_t descriptor_;
};

bool is_high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool is_low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

} // namespace

UINT actual_code_page(UINT code_page) {
    switch (code_page) {
    case CP_ACP:
    case CP_THREAD_ACP:
        return ansi_code_page.load();
    case CP_OEMCP:
        return 437;
    default:
        return code_page;
    }
}

bool code_page_available(UINT code_page) {
    return Converter(iconv_name(actual_code_page(code_page)), "UTF-16LE").valid();
}

std::optional<EncodedText> encode(UINT code_page, std::u16string_view text, char default_char,
                                  bool strict) {
    code_page = actual_code_page(code_page);
    Converter converter(iconv_name(code_page), "UTF-16LE");
    if (!converter.valid())
        return std::nullopt;
    EncodedText encoded;
    const char* const start = reinterpret_cast<const char*>(text.data());
    const char* in = start;
    std::size_t in_left = text.size() * sizeof(char16_t);
    while (!converter.run(in, in_left, encoded.bytes)) {
        // The rejected unit's index comes from the bytes consumed: after 6 bytes, unit 3 is the
        // one iconv stopped at.
        const std::size_t unit = static_cast<std::size_t>(in - start) / sizeof(char16_t);
        if (strict)
            return std::nullopt;
        if (code_page == 1252 && is_1252_hole(text[unit])) {
            encoded.bytes += static_cast<char>(text[unit]);
        } else if (code_page == CP_UTF8) {
            encoded.bytes += utf8_replacement; // a lone surrogate
        } else {
            encoded.bytes += default_char;
            encoded.used_default = true;
        }
        // An unmappable surrogate pair is stepped over as one character and so yields a single
        // replacement. A lone high surrogate, or one at the end of the text, is stepped over
        // alone.
        const bool pair = unit + 1 < text.size() && is_high_surrogate(text[unit]) &&
                          is_low_surrogate(text[unit + 1]);
        const std::size_t skipped = (pair ? 2 : 1) * sizeof(char16_t);
        in += skipped;
        in_left -= skipped;
    }
    return encoded;
}

std::optional<std::u16string> decode(UINT code_page, std::string_view bytes, bool strict) {
    code_page = actual_code_page(code_page);
    Converter converter("UTF-16LE", iconv_name(code_page));
    if (!converter.valid())
        return std::nullopt;
    std::string units;
    const char* in = bytes.data();
    std::size_t in_left = bytes.size();
    while (!converter.run(in, in_left, units)) {
        // decode steps over one byte per failure, so a malformed three-byte sequence can yield up
        // to three U+FFFD, one for each byte iconv then rejects.
        const unsigned char byte = static_cast<unsigned char>(*in);
        const bool hole = code_page == 1252 && is_1252_hole(byte);
        if (strict && !hole)
            return std::nullopt;
        const char16_t replacement = hole ? byte : u'\uFFFD';
        units.append(reinterpret_cast<const char*>(&replacement), sizeof replacement);
        ++in;
        --in_left;
    }
    // units holds UTF-16LE bytes; the size is halved, so only whole units are copied into the
    // result.
    std::u16string text(units.size() / sizeof(char16_t), u'\0');
    std::copy(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(text.size() * 2),
              reinterpret_cast<char*>(text.data()));
    return text;
}

namespace testing {

void set_ansi_code_page(UINT code_page) {
    // 0 restores the default 1252, as the testing header promises.
    ansi_code_page = code_page == 0 ? default_ansi_code_page : code_page;
}

} // namespace testing

} // namespace win32
