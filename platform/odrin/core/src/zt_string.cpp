/*
 * Compares without case by folding only ASCII A–Z; other characters compare by code unit, and when
 * one text is a prefix of the other, the shorter one sorts first.
 */
#include "odrin/zt_string.h"

#include <algorithm>

namespace {

WCHAR fold_ascii(WCHAR c) {
    return c >= u'A' && c <= u'Z' ? static_cast<WCHAR>(c - u'A' + u'a') : c;
}

} // namespace

int ZT_String::compare_no_case(std::u16string_view other) const noexcept {
    const std::size_t common = std::min(length(), other.length());
    for (std::size_t i = 0; i < common; ++i) {
        const WCHAR a = fold_ascii(m_text[i]);
        const WCHAR b = fold_ascii(other[i]);
        if (a != b)
            return a < b ? -1 : 1;
    }
    if (length() == other.length())
        return 0;
    return length() < other.length() ? -1 : 1;
}
