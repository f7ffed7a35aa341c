/*
 * Wide string length, search, copy and concatenation over null-terminated UTF-16. The checked
 * copies first validate their arguments and then call put. put writes at a given offset and either
 * truncates or fails through fail, which empties the destination and sets errno.
 */
#include "win32/wstring.h"

#include <algorithm>
#include <string_view>

namespace {

template <typename Char> Char* find_first(Char* text, WCHAR c) {
    for (;; ++text) {
        // The match is tested before the terminator, so searching for u'\0' finds the terminator
        // itself.
        if (*text == c)
            return text;
        if (*text == u'\0')
            return nullptr;
    }
}

template <typename Char> Char* find_last(Char* text, WCHAR c) {
    Char* found = nullptr;
    for (;; ++text) {
        // The last match wins, and searching for u'\0' again answers the terminator's position.
        if (*text == c)
            found = text;
        if (*text == u'\0')
            return found;
    }
}

// Empties the destination when it can hold a terminator and answers code.
errno_t fail(LPWSTR dest, size_t dest_size, errno_t code) {
    if (dest != nullptr && dest_size > 0)
        dest[0] = u'\0';
    errno = code;
    return code;
}

// Writes length units of src and a terminator at dest + offset; what does
// not fit is cut when truncate is set, else an error.
errno_t put(LPWSTR dest, size_t dest_size, size_t offset, LPCWSTR src, size_t length,
            bool truncate) {
    // Callers keep offset below dest_size, so the terminator always fits: size 5 at offset 2
    // leaves room for 2 units.
    const size_t room = dest_size - offset - 1; // units left before the terminator
    if (length > room) {
        if (!truncate)
            return fail(dest, dest_size, ERANGE);
        std::copy_n(src, room, dest + offset);
        dest[offset + room] = u'\0';
        // STRUNCATE is answered without setting errno.
        return STRUNCATE;
    }
    std::copy_n(src, length, dest + offset);
    dest[offset + length] = u'\0';
    return 0;
}

} // namespace

size_t wcslen(LPCWSTR text) {
    return std::char_traits<char16_t>::length(text);
}

size_t wcsnlen(LPCWSTR text, size_t max_count) {
    size_t length = 0;
    while (length < max_count && text[length] != u'\0')
        ++length;
    return length;
}

const WCHAR* wcschr(LPCWSTR text, WCHAR c) {
    return find_first(text, c);
}
WCHAR* wcschr(LPWSTR text, WCHAR c) {
    return find_first(text, c);
}
const WCHAR* wcsrchr(LPCWSTR text, WCHAR c) {
    return find_last(text, c);
}
WCHAR* wcsrchr(LPWSTR text, WCHAR c) {
    return find_last(text, c);
}

extern "C" {

errno_t wcscpy_s(LPWSTR dest, size_t dest_size, LPCWSTR src) {
    if (dest == nullptr || dest_size == 0 || src == nullptr)
        return fail(dest, dest_size, EINVAL);
    return put(dest, dest_size, 0, src, wcslen(src), false);
}

errno_t wcsncpy_s(LPWSTR dest, size_t dest_size, LPCWSTR src, size_t count) {
    if (dest == nullptr || dest_size == 0 || (src == nullptr && count != 0))
        return fail(dest, dest_size, EINVAL);
    if (count == 0) {
        dest[0] = u'\0';
        return 0;
    }
    // Cutting is allowed only with _TRUNCATE. Otherwise up to count units of src are copied, and
    // they must fit.
    return put(dest, dest_size, 0, src, wcsnlen(src, count), count == _TRUNCATE);
}

errno_t wcscat_s(LPWSTR dest, size_t dest_size, LPCWSTR src) {
    if (dest == nullptr || dest_size == 0 || src == nullptr)
        return fail(dest, dest_size, EINVAL);
    // Measuring only within dest_size stops at the buffer's end when dest has no terminator.
    const size_t length = wcsnlen(dest, dest_size);
    if (length == dest_size) // not terminated within its size
        return fail(dest, dest_size, EINVAL);
    return put(dest, dest_size, length, src, wcslen(src), false);
}

int lstrlenW(LPCWSTR text) {
    // A null pointer counts as length 0.
    return text == nullptr ? 0 : static_cast<int>(wcslen(text));
}
}
