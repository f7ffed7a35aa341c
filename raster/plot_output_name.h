// The plot's output name (the output path of the shoebox's host part) split
// into its parts: the copies spool lives in its folder, and a name with a
// file-name part means the plot goes to a file.
#pragma once

#include "win32/types.h"

#include <cstddef>

class ZT_Plotter_Definition;

inline constexpr std::size_t plot_output_name_capacity = MAX_PATH; // 259 characters
inline constexpr std::size_t plot_output_drive_capacity = 3;       // 2 characters
inline constexpr std::size_t plot_output_part_capacity = 256;      // 255 characters

struct Plot_Output_Name {
    WCHAR drive[plot_output_drive_capacity] = {};
    WCHAR folder[plot_output_part_capacity] = {};
    WCHAR file_name[plot_output_part_capacity] = {};
    WCHAR extension[plot_output_part_capacity] = {};

    bool has_file_part() const noexcept { return file_name[0] != u'\0' || extension[0] != u'\0'; }
};

// False when the name is longer than 259 characters or a part does not fit
// its limit (the parts are then empty). No definition, shoebox or host part
// is an empty name.
bool read_plot_output_name(const ZT_Plotter_Definition* definition, Plot_Output_Name& name);
