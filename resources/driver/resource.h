// Resource identifiers of the driver module: its two dialogs and the colour
// names of the colour lists.
#pragma once

// Dialog templates.
#define IDD_CUSTOM_SETTINGS 101
#define IDD_DETAIL_SETTING 133

// Colour names, in the order of the colour list entries.
#define IDS_COLOR_WHITE 3
#define IDS_COLOR_RED 4
#define IDS_COLOR_YELLOW 5
#define IDS_COLOR_GREEN 6
#define IDS_COLOR_CYAN 7
#define IDS_COLOR_BLUE 8
#define IDS_COLOR_MAGENTA 9
#define IDS_COLOR_BLACK 10
#define IDS_COLOR_OTHER 11

// Controls of the custom properties dialog.
#define IDC_CHANGE_COLOR 1001
#define IDC_PAPER_TYPE 1002
#define IDC_HELP_BUTTON 1003
#define IDC_COMPARE1 1004
#define IDC_DRAW2BLACK 1005
#define IDC_COMPARE2 1006
#define IDC_COMPARE3 1007
#define IDC_SWAP1 1008
#define IDC_SWAP2 1009
#define IDC_SWAP3 1010
#define IDC_COLOR_CORRECT_MODE 1011
#define IDC_GAMMA 1012
#define IDC_CONVERT_COLOR1 1021
#define IDC_CONVERT_COLOR2 1022
#define IDC_CONVERT_COLOR3 1023
#define IDC_PAPER_TYPE_LABEL 1026
#define IDC_GAMMA_LABEL 1027
#define IDC_BIDIRECTIONAL 1028
#define IDC_QUALITY 1031
#define IDC_PAPER_CONFIG 1032
#define IDC_IMPORT 1033
#define IDC_EXPORT 1034
#define IDC_MODE_SETTINGS 1035
#define IDC_CARTRIDGE_OPTION 1036
#define IDC_PHOTO_BLACK 1037
#define IDC_MATTE_BLACK 1038

// Controls of the Paper Config dialog.
#define IDC_RESET_TO_DEFAULTS 1031
#define IDC_ROLL_TENSION 1032
#define IDC_PAPER_THICK 1033
#define IDC_INK_DENSITY 1034
#define IDC_FEED_OFFSET_EDIT 1035
#define IDC_INK_DENSITY_EDIT 1036
#define IDC_PATH_DELAY_TIME_EDIT 1037
#define IDC_PATH_DELAY_TIME 1038
#define IDC_FEED_OFFSET 1039
#define IDC_VACUUM 1040
#define IDC_PLATEN_GAP 1041
