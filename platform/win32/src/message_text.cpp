/*
 * FormatMessageW supports only a system-message lookup without inserts into a caller buffer. Its
 * result is the text length without the terminator.
 */
#include "win32/message_text.h"

#include "text_buffer.h"
#include "win32/error_text.h"
#include "win32/utf8.h"

extern "C" {

DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD /*language_id*/,
                     LPWSTR buffer, DWORD size, void* arguments) {
    if (flags != (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS) ||
        source != nullptr || arguments != nullptr || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The errno is passed only when the requested code is the thread's current last error, so only
    // text for the latest failure can name its cause.
    const int errno_value = message_id == GetLastError() ? win32::last_errno() : 0;
    std::u16string text;
    try {
        // Conversion may throw, and the exception is reported as ERROR_NOT_ENOUGH_MEMORY.
        text = win32::utf8_to_utf16(win32::error_reason(message_id, errno_value));
    } catch (...) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    if (!win32::copy_terminated(text, buffer, size)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return static_cast<DWORD>(text.size());
}
}
