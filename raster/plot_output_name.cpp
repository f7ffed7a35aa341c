/*
 * Reads the output path of the shoebox's host part through the plotter definition and splits it
 * with _wsplitpath_s into drive, folder, file name and extension. A missing definition, shoebox or
 * host part, or an empty path, leaves every part empty and returns true.
 */
#include "plot_output_name.h"

#include "odrin/plotter_definition.h"
#include "odrin/shoebox.h"
#include "win32/path.h"

bool read_plot_output_name(const ZT_Plotter_Definition* definition, Plot_Output_Name& name) {
    // Emptied first, so the early returns leave no parts from a previous call.
    name = {};
    const ZT_Smart_Pointer<ZT_Shoebox> shoebox = definition ? definition->get_shoebox() : nullptr;
    const ZT_Smart_Pointer<ZT_Drafton_Shoebox> host =
        shoebox ? shoebox->get_drafton_shoebox() : nullptr;
    if (!host)
        return true;
    const ZT_String& output = host->get_output_name();
    // At 260 characters or more the name is refused before splitting, so every part stays empty.
    if (output.length() >= plot_output_name_capacity)
        return false;
    if (output.is_empty())
        return true;
    return _wsplitpath_s(output.c_str(), name.drive, plot_output_drive_capacity, name.folder,
                         plot_output_part_capacity, name.file_name, plot_output_part_capacity,
                         name.extension, plot_output_part_capacity) == 0;
}
