// The system's text for an error code, as a person reads it.
#pragma once

#include "win32/types.h"

#define FORMAT_MESSAGE_IGNORE_INSERTS 0x00000200UL
#define FORMAT_MESSAGE_FROM_SYSTEM 0x00001000UL

extern "C" {
// Only FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, without a
// source or arguments, is offered (else ERROR_INVALID_PARAMETER). Writes the
// text of `message_id`, terminated, into `buffer` of `size` characters and
// returns its length; 0 with ERROR_INSUFFICIENT_BUFFER when it does not fit.
// For the calling thread's last error the text names what the failed call
// met (win32/error_text.h), so a full disk reads "No space left on device".
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD message_id, DWORD language_id,
                     LPWSTR buffer, DWORD size, void* arguments);
}
