// Telling the file-use listener (win32/file_use.h) of a call that succeeded.
#pragma once

#include <string_view>

namespace win32 {

// `caller` is the calling code's address (the API function's return
// address). The calling thread's last error is as it was afterwards.
void report_file_use(std::u16string_view windows_path, const void* caller);

} // namespace win32
