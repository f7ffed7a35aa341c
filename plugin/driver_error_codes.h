// Codes of the driver's error records. Each is also the string-table id of
// the record's headline text in the resource library.
#pragma once

#include <cstdint>

enum driver_error_codes : std::int32_t {
    driver_error_memory = 100,       // allocation or object creation failed
    driver_error_null_pointer = 101, // definition, media or resolution missing
    driver_error_device_init = 102,  // device initialisation or drawing failed (severe)
    driver_error_driver_init = 103,  // the definition could not read its meta capabilities
    driver_error_output = 104,       // output or print-module failure
};
