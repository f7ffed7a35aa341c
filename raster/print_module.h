// The print module V_PMOD01.DLL as the driver sees it: the error texts of its
// results and the holder that loads it from the print-module folder for one job.
#pragma once

#include "printmodule/print_module_interface.h"

#include "win32/types.h"

#include <cstdint>

inline constexpr const WCHAR* print_module_file_name = u"V_PMOD01.DLL";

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
