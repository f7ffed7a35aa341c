// The driver's help file, named by the plotter definition and opened by the
// custom-properties dialog.
#pragma once

#include "win32/types.h"

inline constexpr const WCHAR* driver_help_file = u"drv_velko_lf4xx6xx_en.chm";
