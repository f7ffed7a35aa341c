// File dialogs: the common-dialog calls and the request record a class
// library's file dialog fills. The automation answers them (a path or cancel).
#pragma once

#include <optional>
#include <string>

#include "win32/window.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_EXPLORER 0x00080000
#define OFN_ENABLESIZING 0x00800000

#define FNERR_BUFFERTOOSMALL 0x3003
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter; // pairs of NUL-terminated texts, ended by an empty one
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile; // in: initial file name; out: the chosen full path
    DWORD nMaxFile;
    LPWSTR lpstrFileTitle; // out: name and extension of the choice
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;
    WORD nFileExtension;
    LPCWSTR lpstrDefExt;
    LPARAM lCustData;
};
using LPOPENFILENAMEW = OPENFILENAMEW*;

extern "C" {
BOOL GetOpenFileNameW(LPOPENFILENAMEW request);
BOOL GetSaveFileNameW(LPOPENFILENAMEW request);
DWORD CommDlgExtendedError();
}

namespace win32 {

// What a file dialog asks the user.
struct FileDialogRequest {
    bool save = false;        // save dialog, else open dialog
    bool vista_style = false; // the newer look; same answers
    HWND owner = nullptr;
    std::u16string filter; // as given: "Name|*.ext||" or NUL-separated pairs
    std::u16string default_extension;
    std::u16string initial_file;
    std::u16string initial_folder;
    DWORD flags = 0;
    std::u16string title;
};

// Shows the dialog to the user (the automation); the chosen full path, or
// none when cancelled.
std::optional<std::u16string> run_file_dialog(const FileDialogRequest& request);

} // namespace win32
