// The host executable: its path (which a test may replace) and folder.
#pragma once

#include <string>

namespace win32 {

// Full path in Windows form.
std::u16string host_executable_path();
// Its folder with the trailing separator; empty when the path has none.
std::u16string host_executable_folder();

} // namespace win32
