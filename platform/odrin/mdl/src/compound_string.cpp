/*
 * Splits a compound text at its first '|' and assigns the two ZT_String outputs only after a
 * separator is found. Example: "A|B|C" gives "A" and "B|C"; "|" alone gives two empty texts.
 */
#include "odrmdl/compound_string.h"

#include <string_view>

bool extract_compound_str_ex(const WCHAR* text, ZT_String& first, ZT_String& second) {
    if (!text)
        return false;
    const std::u16string_view whole(text);
    const std::size_t separator = whole.find(md_compound_separator);
    if (separator == std::u16string_view::npos)
        return false;
    first = ZT_String(whole.substr(0, separator));
    second = ZT_String(whole.substr(separator + 1));
    return true;
}
