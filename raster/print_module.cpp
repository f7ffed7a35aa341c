/*
 * Loads the print module from the print-module folder of the raster state and looks up seven
 * exports by name. The five that every page calls decide whether entry_points() hands out the
 * table. The module's failing results map to fixed error texts.
 */
#include "print_module.h"

#include "raster_state.h"

#include "win32/module.h"
#include "win32/wstring.h"

namespace {

template <typename Entry_Point> Entry_Point find_entry_point(HMODULE module, const char* name) {
    // Through void (*)(), the type that stands for any function type.
    return reinterpret_cast<Entry_Point>(
        reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

} // namespace

// Any value not listed, a success value included, gives "Other Error".
const WCHAR* print_module_error_text(std::int32_t result) {
    switch (result) {
    case print_module_call_order_violation:
        return u"API Call Procedure Violation";
    case print_module_memory_write_failed:
        return u"Failed to write to memory.";
    case print_module_invalid_handle:
        return u"Incorrect handle used.";
    case print_module_unidentified_error:
        return u"An error has occurred. The cause cannot be identified.";
    case print_module_spooler_error:
        return u"Spooler Error";
    default:
        return u"Other Error";
    }
}

Print_Module::Print_Module() {
    // The buffer must hold the folder, the file name and a terminator; wcscpy_s and wcscat_s fail
    // instead of cutting, and m_module then stays null, so is_loaded() reports false.
    WCHAR path[print_module_folder_capacity];
    // A folder too long for the name leaves the module unloaded.
    if (wcscpy_s(path, print_module_folder_capacity, raster_state().print_module_folder) != 0 ||
        wcscat_s(path, print_module_folder_capacity, print_module_file_name) != 0)
        return;
    m_module = LoadLibraryW(path);
    if (m_module == nullptr)
        return;
    // Every lookup runs even when one fails; a missing export leaves its pointer null.
    m_entry_points.init_job = find_entry_point<Print_Init_Job>(m_module, "InitJob");
    m_entry_points.init_page = find_entry_point<Print_Init_Page>(m_module, "InitPage");
    m_entry_points.band_out = find_entry_point<Print_Band_Out>(m_module, "BandOut");
    m_entry_points.terminate_page =
        find_entry_point<Print_Terminate_Page>(m_module, "TerminatePage");
    m_entry_points.destroy_job = find_entry_point<Print_Destroy_Job>(m_module, "DestroyJob");
    // ResetJob and TerminatePageEx may be absent without affecting m_complete.
    m_entry_points.reset_job = find_entry_point<Print_Reset_Job>(m_module, "ResetJob");
    m_entry_points.terminate_page_ex =
        find_entry_point<Print_Terminate_Page_Ex>(m_module, "TerminatePageEx");
    // Only these five are required; entry_points() returns null unless all five resolved.
    m_complete = m_entry_points.init_job && m_entry_points.init_page && m_entry_points.band_out &&
                 m_entry_points.terminate_page && m_entry_points.destroy_job;
}

Print_Module::~Print_Module() {
    // Only a module this object loaded is freed, and copying is deleted, so FreeLibrary runs at
    // most once per load.
    if (m_module != nullptr)
        FreeLibrary(m_module);
}
