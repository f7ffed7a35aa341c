// Where this module lives, and the checks of the paths the driver names in
// its records: they must lie in this module's folder.
#pragma once

#include "win32/types.h"

#include <string>
#include <string_view>

namespace print_module {

void remember_own_module(HMODULE module);

// Full path of this module and its folder (with the final separator), in
// Windows form.
std::u16string own_path();
std::u16string own_folder();

// The narrow path (code page 1252, at most 1023 bytes) names `expected`,
// regardless of case and of the separator used; with must_exist, the file is
// there too. Otherwise the call is refused with -10.
void expect_path(std::string_view field, const char* narrow_path, std::u16string_view expected,
                 bool must_exist);

} // namespace print_module
