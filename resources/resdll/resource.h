// Resource identifiers of the resource library: the maker line, the error
// messages and the "Print Spool Status" progress windows.
#pragma once

// Maker-line format of the plotter description.
#define IDS_MAKER_FORMAT 2

// Error messages; 100 to 104 are also the error codes of the error records.
#define IDS_ERR_MEMORY_ALLOCATION 100
#define IDS_ERR_NULL_POINTER 101
#define IDS_ERR_DEVICE_INIT 102
#define IDS_ERR_DRIVER_INIT 103
#define IDS_ERR_FILE_WRITER_LOAD 104
#define IDS_ERR_FILE_WRITER_INIT 105
#define IDS_ERR_FILE_WRITER_OUTPUT 106
#define IDS_ERR_IMAGE_CREATE 107
#define IDS_ERR_IMAGE_INVALID 108
#define IDS_ERR_WRITE_CONTEXT 109
#define IDS_ERR_ROW_READER 110
#define IDS_ERR_DATA_BUFFER 111
#define IDS_ERR_SPOOL_CREATE 112
#define IDS_ERR_SPOOL_WRITE 113
#define IDS_ERR_SPOOL_READ 114
#define IDS_ERR_PALETTE_INSTALL 115
#define IDS_ERR_COLOR_SYSTEM 116
#define IDS_ERR_MEMORY_LOW 117

// Progress windows: output to the printer, output to a file, a page that
// reaches no output.
#define IDD_SPOOL_STATUS_PRINTER 112
#define IDD_SPOOL_STATUS_FILE 116
#define IDD_SPOOL_STATUS_NO_OUTPUT 117

// Their texts.
#define IDC_COPIES_TEXT 1041
#define IDC_PAGE_TEXT 1042

// Their pictures.
#define IDB_LOGO 138
#define IDB_PLOTTER 139
#define IDB_FOLDERS 140
#define IDB_WARNING 141
