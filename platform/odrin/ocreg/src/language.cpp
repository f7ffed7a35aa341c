/*
 * Keeps the folder name in a static buffer whose address GetLanguage returns. set_language
 * validates a name and then overwrites the buffer in place.
 */
#include "ocreg/language.h"

#include <algorithm>

namespace {

constexpr std::u16string_view default_language = u"en";

// Holds 15 characters plus the terminator.
WCHAR g_language[ocreg::language_name_capacity + 1] = u"en";

// The caller must keep the name within the capacity.
void store(std::u16string_view name) {
    *std::copy(name.begin(), name.end(), g_language) = u'\0';
}

} // namespace

LPCWSTR GetLanguage() {
    return g_language;
}

namespace ocreg {

bool set_language(std::u16string_view folder_name) {
    if (folder_name.empty() || folder_name.length() > language_name_capacity ||
        folder_name.find_first_of(u"\\/") != std::u16string_view::npos)
        return false;
    store(folder_name);
    return true;
}

void reset_language() {
    store(default_language);
}

} // namespace ocreg
