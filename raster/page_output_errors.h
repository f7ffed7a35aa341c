// The errors of page output: ZT_Error 104 of "RASTER_Driver::end_picture".
#pragma once

#include "win32/types.h"

[[noreturn]] void raise_page_output_error(const WCHAR* detail);
// The detail is the resource library's message `message_id` (empty when the
// text cannot be loaded).
[[noreturn]] void raise_page_output_message(UINT message_id);
