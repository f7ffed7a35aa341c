// The texts of the print module's records: the job information and the
// module paths.
#include "raster_driver.h"

#include "narrow_text.h"
#include "output_callback.h"
#include "print_module_texts.h"
#include "raster_state.h"

#include "win32/system.h"

#include <cstring>
#include <string>

namespace {

// Every narrow text handed to the print module is converted with this code page.
constexpr UINT narrow_code_page = 1252;
// The size passed in counts the terminator; the API fails when the name does not fit.
constexpr DWORD user_name_capacity = 63;     // characters, terminator included
constexpr DWORD computer_name_capacity = 16; // characters, terminator included
constexpr std::string_view os_text_prefix = "WinNT.";

// The name the system gives within the buffer, in code page 1252; empty
// when it gives none.
std::string user_name() {
    WCHAR name[user_name_capacity] = {};
    DWORD size = user_name_capacity;
    // A failed call, a name too long for the buffer included, gives an empty name rather than a
    // cut one.
    if (!GetUserNameW(name, &size))
        return {};
    return narrow_text(narrow_code_page, name);
}

std::string computer_name() {
    WCHAR name[computer_name_capacity] = {};
    DWORD size = computer_name_capacity;
    if (!GetComputerNameW(name, &size))
        return {};
    return narrow_text(narrow_code_page, name);
}

// "WinNT.", with "<major>.<minor>" for NT 4, 5 and 6. The previous text
// stays when the system cannot tell its version.
void store_os_text(char (&print_os_text)[print_os_text_limit + 1]) {
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!GetVersionExW(&version))
        return;
    std::string text(os_text_prefix);
    // Version 6.1 gives "WinNT.6.1"; a major version outside 4 to 6 gives "WinNT." alone.
    if (version.dwPlatformId == VER_PLATFORM_WIN32_NT && version.dwMajorVersion >= 4 &&
        version.dwMajorVersion <= 6)
        text +=
            std::to_string(version.dwMajorVersion) + "." + std::to_string(version.dwMinorVersion);
    // Cut to print_os_text_limit bytes when longer.
    store_narrow_text(print_os_text, text);
}

template <std::size_t Capacity> std::int32_t length_of(const char (&text)[Capacity]) {
    // Bounded by the array size, so a buffer without a terminator still gives at most Capacity.
    return static_cast<std::int32_t>(strnlen(text, Capacity));
}

} // namespace

const char* store_module_path(char (&buffer)[print_module_path_capacity], std::string_view name) {
    const std::string path =
        narrow_text(narrow_code_page, raster_state().print_module_folder) + std::string(name);
    // store_narrow_text reports fewer bytes than the path holds only when it had to cut.
    if (store_narrow_text(buffer, path) != path.size()) {
        buffer[0] = '\0';
        return nullptr;
    }
    return buffer;
}

void RASTER_Driver::fill_job_info(Print_Job_Info* info) {
    if (!info)
        return;
    Print_Module_Texts& texts = raster_state().print_texts;
    // User name, computer name and system text are refreshed on each call; the job name is taken
    // as print_job_name already holds it.
    store_narrow_text(texts.print_user_name, user_name());
    store_narrow_text(texts.print_computer_name, computer_name());
    store_os_text(texts.print_os_text);

    info->tag = print_job_info_tag;
    info->user_name = texts.print_user_name;
    // Each length counts the stored bytes without the terminating NUL.
    info->user_name_length = length_of(texts.print_user_name);
    info->job_name = texts.print_job_name;
    info->job_name_length = length_of(texts.print_job_name);
    info->computer_name = texts.print_computer_name;
    info->computer_name_length = length_of(texts.print_computer_name);
    info->driver_text = print_driver_text;
    info->driver_text_length = static_cast<std::int32_t>(print_driver_text_length);
    info->os_text = texts.print_os_text;
    info->os_text_length = length_of(texts.print_os_text);
}

void RASTER_Driver::fill_module_paths(Print_Module_Setup* setup) {
    if (!setup)
        return;
    Print_Module_Texts& texts = raster_state().print_texts;
    setup->aux_module_path_1 =
        store_module_path(texts.print_aux_module_path_1, print_aux_module_1_name);
    setup->aux_module_path_2 =
        store_module_path(texts.print_aux_module_path_2, print_aux_module_2_name);
    // Without the 8-bit colour mode the list's entry is the print-module folder alone.
    const bool listed = store_module_path(texts.print_module_list_path,
                                          m_color8_mode != 0 ? print_color8_module_name : "");
    // A list path that does not fit gives no module list at all, not a list with an empty entry.
    setup->module_list = listed ? texts.print_module_list : nullptr;
    setup->setup_marker = print_module_setup_marker;
    setup->output_callback = print_module_write_callback;
}
