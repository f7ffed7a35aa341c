// The print module V_PMOD01.DLL: its C entry points, their result codes, and
// the holder that loads it from the print-module folder for one job.
#pragma once

#include "print_module_records.h"

#include "win32/types.h"

#include <cstdint>

inline constexpr const WCHAR* print_module_file_name = u"V_PMOD01.DLL";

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

// The detail text of the error for a failing result.
const WCHAR* print_module_error_text(std::int32_t result);

struct Print_Module_Entry_Points {
    Print_Init_Job init_job;
    Print_Init_Page init_page;
    Print_Band_Out band_out;
    Print_Terminate_Page terminate_page;
    Print_Destroy_Job destroy_job;
    // Null when the module lacks them; nothing calls them.
    Print_Reset_Job reset_job;
    Print_Terminate_Page_Ex terminate_page_ex;
};

// Loads print_module_folder + "V_PMOD01.DLL" and finds its entry points;
// frees the module when it goes.
class Print_Module {
  public:
    Print_Module();
    ~Print_Module();

    Print_Module(const Print_Module&) = delete;
    Print_Module& operator=(const Print_Module&) = delete;

    bool is_loaded() const { return m_module != nullptr; }
    // Null when the module did not load or lacks one of the five entry
    // points a page calls.
    const Print_Module_Entry_Points* entry_points() const {
        return m_complete ? &m_entry_points : nullptr;
    }

  private:
    HMODULE m_module = nullptr;
    Print_Module_Entry_Points m_entry_points{};
    bool m_complete = false;
};
