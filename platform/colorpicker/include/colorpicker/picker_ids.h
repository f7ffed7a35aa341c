// Resource and control identifiers of the colour picker's dialog; shared by
// its resource script, its code and the automation of its user.
#pragma once

#define IDD_COLOR_PICKER 100
#define IDC_SWATCH_GRID 1000
