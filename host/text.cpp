/*
 * Converts between UTF-16 and UTF-8 in two passes: the first call asks for the size needed, the
 * second converts into a buffer of exactly that size.
 */
#include "text.h"

#include <windows.h>

#include <vector>

namespace plothost {

std::string narrow(std::u16string_view text) {
    // Empty input returns at once, before any size query.
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int needed =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    // A failed size query (0) gives an empty string, not a negative size.
    std::string out(static_cast<std::size_t>(needed > 0 ? needed : 0), '\0');
    if (needed > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), needed, nullptr, nullptr);
    return out;
}

std::u16string widen(std::string_view text) {
    if (text.empty())
        return {};
    const int length = static_cast<int>(text.size());
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text.data(), length, nullptr, 0);
    std::u16string out(static_cast<std::size_t>(needed > 0 ? needed : 0), u'\0');
    if (needed > 0)
        MultiByteToWideChar(CP_UTF8, 0, text.data(), length, out.data(), needed);
    return out;
}

} // namespace plothost
