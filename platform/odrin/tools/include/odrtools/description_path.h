// Where a driver's description file lies: in the language folder beside
// the driver, named as the driver with the extension ".DRC":
//     C:\Drivers\velko.zdi, "en"  ->  C:\Drivers\en\velko.DRC
#pragma once

#include "odrin/zt_string.h"

#include <string_view>

// Empty when the driver path names no file (empty, or ending in a
// separator). Both '\' and '/' separate folders.
ZT_String md_description_file_path(std::u16string_view driver_path, std::u16string_view language);
