// The print-module folder of a test: the installed stand-in modules, or a
// folder without them.
#pragma once

#include "raster_state.h"

#include <algorithm>
#include <string>
#include <string_view>

// Windows form of <out>/host/drv/, where the build installs V_PMOD01.DLL and
// its auxiliary modules.
inline std::u16string installed_print_module_folder() {
    const std::string host_path = std::string(VELKO_OUT_DIR) + "/host/drv/";
    std::u16string folder(host_path.begin(), host_path.end());
    std::replace(folder.begin(), folder.end(), u'/', u'\\');
    return folder;
}

inline void set_print_module_folder(std::u16string_view folder) {
    const std::size_t length = std::min(folder.size(), print_module_folder_capacity - 1);
    std::copy_n(folder.begin(), length, raster_state().print_module_folder);
    raster_state().print_module_folder[length] = u'\0';
}
