// LoadStringW on the string table of a loaded module.
#include "module_table.h"
#include "resource_table.h"
#include "win32/resource.h"

#include <algorithm>
#include <cstring>

// When size is 0, buffer receives the address of the text inside the module's resource data, which
// is not terminated, and the result is its length in characters.
extern "C" int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size) {
    if (!buffer || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto text = win32::res::find_string(win32::module_resource_data(instance), id);
    // A failed lookup and an empty string both count as missing; the last error is set, but buffer
    // is still written below.
    const bool found = text && !text->empty();
    if (!found)
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);

    if (size == 0) {
        // The target's convention: buffer receives a pointer to the resource text.
        const WCHAR* resource_text = found ? reinterpret_cast<const WCHAR*>(text->data()) : nullptr;
        std::memcpy(buffer, &resource_text, sizeof resource_text);
        return found ? static_cast<int>(text->size() / 2) : 0;
    }

    // One slot is kept for the terminator and longer text is cut silently: with size 4 and a
    // 10-character string, 3 characters are copied and 3 is returned.
    const std::size_t count =
        found ? std::min(text->size() / 2, static_cast<std::size_t>(size) - 1) : 0;
    if (count > 0)
        std::memcpy(buffer, text->data(), count * 2);
    buffer[count] = u'\0';
    return static_cast<int>(count);
}
