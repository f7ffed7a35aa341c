// Error records of the raster device: the resource library's handle, the
// code, the function name, the detail and this source's revision text.
#pragma once

#include "driver_error_codes.h"

#include "win32/types.h"

// Both take static function names; the detail is copied (cut to 259
// characters).
[[noreturn]] void raise_raster_error(driver_error_codes code, const WCHAR* function_name,
                                     const WCHAR* detail);
[[noreturn]] void raise_raster_severe_error(driver_error_codes code, const WCHAR* function_name,
                                            const WCHAR* detail);
// A severe error whose detail is the resource library's message `message_id`
// (empty when the text cannot be loaded).
[[noreturn]] void raise_raster_severe_message(driver_error_codes code, const WCHAR* function_name,
                                              UINT message_id);

// The drawing actions' records: the detail is the resource library's message
// `message_id`, the revision text that of the drawing source.
[[noreturn]] void raise_rasterdraw_message(driver_error_codes code, const WCHAR* function_name,
                                           UINT message_id);
[[noreturn]] void raise_rasterdraw_severe_message(driver_error_codes code,
                                                  const WCHAR* function_name, UINT message_id);

// The last catch of the device's entry points and of the drawing actions
// (Driver_Error_Source::raise_current_exception): error records pass, any
// other exception becomes ZT_Error 100 or ZT_Severe_Error 102.
[[noreturn]] void raise_raster_current_exception(const WCHAR* function_name);
[[noreturn]] void raise_rasterdraw_current_exception(const WCHAR* function_name);
