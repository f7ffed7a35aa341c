/*
 * Turns the code from GetLastError into the system's message text, written either into a caller's
 * buffer or into a returned string.
 */
#include "last_error_text.h"

#include "win32/message_text.h"
#include "win32/wstring.h"

void LastErrorText(WCHAR* text, DWORD capacity) noexcept {
    // Language 0 lets the system pick the language. When no text comes back, a fixed sentence is
    // written in its place.
    if (FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                       GetLastError(), 0, text, capacity, nullptr) == 0)
        wcsncpy_s(text, capacity, u"the system gave no reason", _TRUNCATE);
}

std::u16string LastErrorText() {
    WCHAR text[256];
    LastErrorText(text, static_cast<DWORD>(std::size(text)));
    return text;
}
