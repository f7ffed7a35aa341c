// The C interface of the print module V_PMOD01.DLL: the job handle, the
// result codes and the entry points, shared by the driver and the module.
#pragma once

#include "printmodule/print_module_records.h"

#include <cstdint>

// Opaque to the driver: only the module knows what it points to.
using Print_Job_Handle = void*;

enum print_module_result : std::int32_t {
    print_module_ok = 0,
    print_module_call_order_violation = -2,
    print_module_memory_write_failed = -4,
    print_module_invalid_handle = -5,
    print_module_unidentified_error = -10,
    print_module_spooler_error = -15,
};

extern "C" {
using Print_Init_Job = std::int32_t (*)(Print_Job_Handle* job, Print_Job_Settings* settings,
                                        Print_Module_Setup* setup);
using Print_Init_Page = std::int32_t (*)(Print_Job_Handle job, Print_Page_Settings* settings);
// The fourth argument is always null.
using Print_Band_Out = std::int32_t (*)(Print_Job_Handle job, Print_Band_Header* header,
                                        Print_Band_Data* data, void* reserved,
                                        Print_Band_Rect* rect, Print_Band_Extra* extra);
using Print_Terminate_Page = std::int32_t (*)(Print_Job_Handle job);
using Print_Destroy_Job = std::int32_t (*)(Print_Job_Handle job);
// Looked up with the others, never called.
using Print_Reset_Job = std::int32_t (*)(Print_Job_Handle job);
using Print_Terminate_Page_Ex = std::int32_t (*)(Print_Job_Handle job);
}
