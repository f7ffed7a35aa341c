// A print module that takes every call and discards the bands, so that the
// page output benchmark measures the driver's side of the page alone.
#include "printmodule/print_module_interface.h"

#define DISCARD_EXPORT extern "C" __attribute__((visibility("default")))

namespace {
int job_value = 0;
} // namespace

DISCARD_EXPORT std::int32_t InitJob(Print_Job_Handle* job, Print_Job_Settings*,
                                    Print_Module_Setup*) {
    *job = &job_value;
    return print_module_ok;
}

DISCARD_EXPORT std::int32_t InitPage(Print_Job_Handle, Print_Page_Settings*) {
    return print_module_ok;
}

DISCARD_EXPORT std::int32_t BandOut(Print_Job_Handle, Print_Band_Header*, Print_Band_Data*, void*,
                                    Print_Band_Rect*, Print_Band_Extra*) {
    return print_module_ok;
}

DISCARD_EXPORT std::int32_t TerminatePage(Print_Job_Handle) {
    return print_module_ok;
}

DISCARD_EXPORT std::int32_t DestroyJob(Print_Job_Handle) {
    return print_module_ok;
}
