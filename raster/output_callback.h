// The print module's output callback: the printer data of the running entry
// point goes to the plot output of the current device and, for pages with
// copies, into the copies spool.
#pragma once

#include <cstdint>

extern "C" {
// Always answers 1; module_value is not used.
std::int32_t print_module_write_callback(void* module_value, const void* bytes, std::int32_t count);
}
