// The narrow module paths of the print module's records.
#pragma once

#include "printmodule/print_module_records.h"

#include <string_view>

// The print-module folder in code page 1252 followed by `name`, stored in
// `buffer`. Null, and the buffer emptied, when the path does not fit: a cut
// path would name another file.
const char* store_module_path(char (&buffer)[print_module_path_capacity], std::string_view name);
