/*
 * Implements the wide printf family over a UTF-16 format. Formatter walks the format once, copying
 * plain units to its output. At each '%' it parses flags, width, precision and size prefix into a
 * Spec, and convert then consumes the matching variadic argument. put_text pads text conversions
 * in UTF-16, while numbers go through the C library's narrow snprintf and are widened. A malformed
 * or unsupported conversion makes run answer nothing, which the exported functions turn into -1
 * with errno EINVAL.
 */
#include "win32/wstring.h"

#include "code_page_conversion.h"
#include "text_buffer.h"
#include "win32/codepage.h"

#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace {

// Larger widths and precisions are taken for a broken format.
constexpr int largest_field = 65536;

// Length prefixes: parse_spec chooses one, and put_number uses it to decide which variadic type to
// read.
enum class Size { normal, hh, h, l, ll, pointer_sized, long_double };

struct Spec {
    std::string flags;
    int width = -1;
    int precision = -1;
    Size size = Size::normal;
    // h makes s and c narrow, l or w makes them wide, and C and S default to narrow.
    bool wide_text = true; // for s and c: what the argument holds
};

class Formatter {
  public:
    // The argument list is copied, so reading arguments advances only this copy; the destructor
    // ends it.
    Formatter(LPCWSTR format, va_list args) : format_(format) { va_copy(args_, args); }
    ~Formatter() { va_end(args_); }
    Formatter(const Formatter&) = delete;
    Formatter& operator=(const Formatter&) = delete;

    std::optional<std::u16string> run();

  private:
    bool parse_number(int& value);
    bool parse_spec(Spec& spec);
    bool convert(char16_t conversion, Spec& spec);
    void put_number(const Spec& spec, char conversion, bool is_floating);
    void put_text(const Spec& spec, std::u16string_view text);

    LPCWSTR format_;
    va_list args_;
    std::u16string out_;
};

// Narrow text is decoded in the ANSI code page; text that cannot be decoded becomes empty.
std::u16string narrow_to_wide(std::string_view text) {
    return win32::decode(CP_ACP, text, false).value_or(std::u16string{});
}

bool Formatter::parse_number(int& value) {
    // A '*' takes the value from the next int argument, which may be negative and is not limited
    // here.
    if (*format_ == u'*') {
        ++format_;
        value = va_arg(args_, int);
        return true;
    }
    value = 0;
    while (*format_ >= u'0' && *format_ <= u'9') {
        value = value * 10 + (*format_++ - u'0');
        // Checking after each digit stops before int overflow: "70000" fails at its fifth digit.
        if (value > largest_field)
            return false;
    }
    return true;
}

bool Formatter::parse_spec(Spec& spec) {
    for (; std::u16string_view(u"-+ 0#").find(*format_) != std::u16string_view::npos; ++format_)
        spec.flags += static_cast<char>(*format_);
    // A width cannot begin with '0', because a leading '0' has already been taken as a flag.
    if ((*format_ >= u'1' && *format_ <= u'9') || *format_ == u'*') {
        if (!parse_number(spec.width))
            return false;
        // A negative '*' width means left alignment, as in printf: -5 becomes the '-' flag and
        // width 5.
        if (spec.width < 0) {
            spec.flags += '-';
            spec.width = -spec.width;
        }
    }
    if (*format_ == u'.') {
        ++format_;
        if (!parse_number(spec.precision))
            return false;
    }
    // Repeats the limit for values that came from '*'. A negative '*' precision stays negative and
    // counts as none.
    if (spec.width > largest_field || spec.precision > largest_field)
        return false;
    const std::u16string_view rest(format_);
    const auto take = [&](std::u16string_view prefix, Size size) {
        if (!rest.starts_with(prefix))
            return false;
        format_ += prefix.size();
        spec.size = size;
        return true;
    };
    // On the target, l is 32 bits wide; for s and c, h means narrow and l or
    // w wide.
    if (take(u"I64", Size::ll) || take(u"I32", Size::normal) || take(u"ll", Size::ll) ||
        take(u"hh", Size::hh) || take(u"I", Size::pointer_sized) ||
        take(u"z", Size::pointer_sized) || take(u"t", Size::pointer_sized) ||
        take(u"j", Size::ll) || take(u"L", Size::long_double))
        return true;
    // h, l and w are tried only after the longer prefixes, so "hh" and "ll" are not read as h or
    // l.
    if (take(u"h", Size::h))
        spec.wide_text = false;
    else if (take(u"l", Size::l) || take(u"w", Size::l))
        spec.wide_text = true;
    return true;
}

void Formatter::put_text(const Spec& spec, std::u16string_view text) {
    // Precision cuts the text before width pads it: "%5.2s" of "abc" gives three spaces and "ab".
    if (spec.precision >= 0 && text.size() > static_cast<std::size_t>(spec.precision))
        text = text.substr(0, static_cast<std::size_t>(spec.precision));
    const std::size_t padding = spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width)
                                    ? static_cast<std::size_t>(spec.width) - text.size()
                                    : 0;
    const bool left = spec.flags.find('-') != std::string::npos;
    if (!left)
        out_.append(padding, u' ');
    out_ += text;
    if (left)
        out_.append(padding, u' ');
}

template <typename Value> std::string c_format(const std::string& spec, Value value) {
    // The first call measures and the second writes into a buffer one larger, for snprintf's
    // terminator, which is then dropped. A failed or empty result gives empty text.
    const int length = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (length <= 0)
        return {};
    std::string text(static_cast<std::size_t>(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), spec.c_str(), value);
    text.pop_back();
    return text;
}

// Numbers go through the C library's narrow formatting, which applies the
// same flags, width and precision rules.
void Formatter::put_number(const Spec& spec, char conversion, bool is_floating) {
    // Flags, width and precision are rebuilt as a narrow spec: flags "-0", width 8 and precision 3
    // give "%-08.3".
    std::string narrow_spec = "%" + spec.flags;
    if (spec.width >= 0)
        narrow_spec += std::to_string(spec.width);
    if (spec.precision >= 0)
        narrow_spec += "." + std::to_string(spec.precision);
    std::string text;
    if (is_floating && spec.size == Size::long_double) {
        text = c_format(narrow_spec + "L" + conversion, va_arg(args_, long double));
    } else if (is_floating) {
        text = c_format(narrow_spec + conversion, va_arg(args_, double));
    } else {
        // Every integer is printed through ll, so each argument is widened to long long first.
        narrow_spec += "ll";
        narrow_spec += conversion;
        const bool is_signed = conversion == 'd' || conversion == 'i';
        long long value = 0;
        switch (spec.size) {
        case Size::ll:
            value = va_arg(args_, long long);
            break;
        case Size::pointer_sized:
            value = static_cast<long long>(va_arg(args_, std::intptr_t));
            break;
        default: {
            // Types smaller than int arrive promoted to int and are cut back to their own width,
            // so %hhu of 300 prints 44.
            const int small = va_arg(args_, int);
            if (spec.size == Size::hh)
                value =
                    is_signed ? static_cast<signed char>(small) : static_cast<unsigned char>(small);
            else if (spec.size == Size::h)
                value = is_signed ? static_cast<short>(small) : static_cast<unsigned short>(small);
            else
                value = is_signed ? static_cast<long long>(small)
                                  : static_cast<long long>(static_cast<unsigned int>(small));
        }
        }
        text = is_signed ? c_format(narrow_spec, value)
                         : c_format(narrow_spec, static_cast<unsigned long long>(value));
    }
    // Each byte is widened to one UTF-16 unit by its value.
    for (const char c : text)
        out_ += static_cast<char16_t>(static_cast<unsigned char>(c));
}

bool Formatter::convert(char16_t conversion, Spec& spec) {
    switch (conversion) {
    case u'%':
        out_ += u'%';
        return true;
    case u'C':
    case u'S':
        // Without l or w, C and S take narrow text; h has already made it narrow.
        if (spec.size != Size::l)
            spec.wide_text = false;
        [[fallthrough]];
    case u'c':
    case u's':
        if (conversion == u'c' || conversion == u'C') {
            const int c = va_arg(args_, int);
            // A c argument arrives promoted to int. A narrow character is decoded through the ANSI
            // code page.
            put_text(spec, spec.wide_text ? std::u16string(1, static_cast<char16_t>(c))
                                          : narrow_to_wide(std::string(1, static_cast<char>(c))));
        } else if (spec.wide_text) {
            const WCHAR* text = va_arg(args_, const WCHAR*);
            // A null string prints as "(null)" and is still padded or cut by the spec.
            put_text(spec, text != nullptr ? std::u16string_view(text) : u"(null)");
        } else {
            const char* text = va_arg(args_, const char*);
            put_text(spec, text != nullptr ? narrow_to_wide(text) : u"(null)");
        }
        return true;
    case u'd':
    case u'i':
    case u'u':
    case u'o':
    case u'x':
    case u'X':
        put_number(spec, static_cast<char>(conversion), false);
        return true;
    case u'p':
        // A pointer prints as 16 upper-case hex digits. Width and the '-' flag still apply through
        // put_text, and a precision cuts digits.
        put_text(spec, narrow_to_wide(c_format("%016llX", static_cast<unsigned long long>(
                                                              reinterpret_cast<std::uintptr_t>(
                                                                  va_arg(args_, void*))))));
        return true;
    case u'f':
    case u'F':
    case u'e':
    case u'E':
    case u'g':
    case u'G':
    case u'a':
    case u'A':
        put_number(spec, static_cast<char>(conversion), true);
        return true;
    default: // including %n, which is never honoured
        return false;
    }
}

std::optional<std::u16string> Formatter::run() {
    while (*format_ != u'\0') {
        const char16_t c = *format_++;
        if (c != u'%') {
            out_ += c;
            continue;
        }
        Spec spec;
        // A '%' at the very end of the format counts as malformed.
        if (!parse_spec(spec) || *format_ == u'\0' || !convert(*format_++, spec))
            return std::nullopt;
    }
    // out_ is moved out, so run serves one call per Formatter.
    return std::move(out_);
}

std::optional<std::u16string> format_wide(LPCWSTR format, va_list args) {
    if (format == nullptr)
        return std::nullopt;
    return Formatter(format, args).run();
}

} // namespace

extern "C" {

// size counts UTF-16 units, including the terminator.
int vswprintf_s(LPWSTR buffer, size_t size, LPCWSTR format, va_list args) {
    if (buffer == nullptr || size == 0) {
        errno = EINVAL;
        return -1;
    }
    const std::optional<std::u16string> text = format_wide(format, args);
    // Text that does not fit together with its terminator leaves an empty buffer and sets ERANGE;
    // a bad format sets EINVAL.
    if (!text || !win32::copy_terminated(*text, buffer, size)) {
        buffer[0] = u'\0';
        errno = text ? ERANGE : EINVAL;
        return -1;
    }
    // The count excludes the terminator.
    return static_cast<int>(text->size());
}

int swprintf_s(LPWSTR buffer, size_t size, LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int result = vswprintf_s(buffer, size, format, args);
    va_end(args);
    return result;
}

// Answers the number of units the formatted text needs, without the terminator.
int _vscwprintf(LPCWSTR format, va_list args) {
    const std::optional<std::u16string> text = format_wide(format, args);
    if (!text) {
        errno = EINVAL;
        return -1;
    }
    return static_cast<int>(text->size());
}

int _scwprintf(LPCWSTR format, ...) {
    va_list args;
    va_start(args, format);
    const int result = _vscwprintf(format, args);
    va_end(args);
    return result;
}
}
