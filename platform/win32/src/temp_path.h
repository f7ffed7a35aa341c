// The temporary folder GetTempPathW keeps to, for the test seams.
#pragma once

namespace win32 {

// The next GetTempPathW decides the folder again.
void forget_temp_path();

} // namespace win32
