// Dialog boxes from dialog templates (standard and extended), the dialog
// manager's keyboard rules and the dialog-item helpers.
#pragma once

#include "win32/window.h"

using DLGPROC = INT_PTR(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);

// Dialog window longs (after the window's own). DWLP_MSGRESULT is cleared
// before each call of the dialog procedure; a procedure that returns TRUE
// answers through it (WM_NOTIFY results and the like).
#define DWLP_MSGRESULT 0
#define DWLP_DLGPROC 8
#define DWLP_USER 16

#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
#define DC_HASDEFID 0x534B

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

#ifndef RT_DIALOG
#define RT_DIALOG MAKEINTRESOURCEW(5)
#endif

// The fixed head of a standard template (byte-packed in the resource data).
#pragma pack(push, 2)
struct DLGTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    WORD cdit;
    short x;
    short y;
    short cx;
    short cy;
};
struct DLGITEMTEMPLATE {
    DWORD style;
    DWORD dwExtendedStyle;
    short x;
    short y;
    short cx;
    short cy;
    WORD id;
};
#pragma pack(pop)
static_assert(sizeof(DLGTEMPLATE) == 18 && sizeof(DLGITEMTEMPLATE) == 18);
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

extern "C" {
// Modal: returns the EndDialog result, or -1 when the template is missing or
// does not parse (GetLastError tells which). The automation answers it.
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam);
// Modeless: returns the dialog window, or null.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner, DLGPROC dialogProc,
                        LPARAM initParam);
// From a template in memory. The byte count is an extra argument here, so
// that the parser never reads past the template.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate, SIZE_T templateSize,
                                HWND owner, DLGPROC dialogProc, LPARAM initParam);
HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate, SIZE_T templateSize,
                                HWND owner, DLGPROC dialogProc, LPARAM initParam);

// Ends a modal dialog's loop with the result; a modeless dialog is hidden
// and stays until DestroyWindow.
BOOL EndDialog(HWND dialog, INT_PTR result);
LRESULT DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Enter (default button), Escape (IDCANCEL), F1 (WM_HELP), Tab and typed
// characters for the dialog's controls; TRUE when the message was handled.
BOOL IsDialogMessageW(HWND dialog, LPMSG msg);

HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int maxCount);
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);

// Dialog units of the target's dialog font (6 x 13 base units) to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
LONG GetDialogBaseUnits();
}
