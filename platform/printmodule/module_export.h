// Marks a function the module exports by name.
#pragma once

#define PRINT_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
