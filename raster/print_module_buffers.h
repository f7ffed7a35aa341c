// The narrow texts and paths that the print module's records point to. They
// stay valid until the job is destroyed and are overwritten by the next job;
// one job exists at a time.
#pragma once

#include "printmodule/print_module_records.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

struct Print_Module_Texts {
    Print_Module_Texts() = default;
    // The module list points into its own object.
    Print_Module_Texts(const Print_Module_Texts&) = delete;
    Print_Module_Texts& operator=(const Print_Module_Texts&) = delete;

    // Each holds its text and a terminating NUL.
    char print_job_name[print_job_name_limit + 1] = {};
    char print_user_name[print_user_name_limit + 1] = {};
    char print_computer_name[print_computer_name_limit + 1] = {};
    char print_os_text[print_os_text_limit + 1] = {};

    // Code page 1252: folder + "V_PMOD01.DLL", + "V_AUX002.DLL",
    // + "V_AUX003.DLL", and the module list's one entry (folder +
    // "V_AUX004.DLL", or the folder).
    char print_module_path[print_module_path_capacity] = {};
    char print_aux_module_path_1[print_module_path_capacity] = {};
    char print_aux_module_path_2[print_module_path_capacity] = {};
    char print_module_list_path[print_module_path_capacity] = {};
    const char* const print_module_list[2] = {print_module_list_path, nullptr};
};

// Stores text in buffer, cut to the buffer's size less its NUL; returns the
// bytes stored, without the NUL.
template <std::size_t Capacity>
std::size_t store_narrow_text(char (&buffer)[Capacity], std::string_view text) {
    static_assert(Capacity > 0);
    const std::size_t length = std::min(text.size(), Capacity - 1);
    std::copy_n(text.data(), length, buffer);
    buffer[length] = '\0';
    return length;
}
