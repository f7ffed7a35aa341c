// Copying answers into callers' fixed-size UTF-16 buffers.
#pragma once

#include "win32/types.h"

#include <algorithm>
#include <string_view>

namespace win32 {

// Copies text and its terminator when both fit into capacity characters;
// otherwise writes nothing and answers false.
inline bool copy_terminated(std::u16string_view text, WCHAR* out, std::size_t capacity) {
    if (out == nullptr || text.size() >= capacity)
        return false;
    std::copy(text.begin(), text.end(), out);
    out[text.size()] = u'\0';
    return true;
}

} // namespace win32
