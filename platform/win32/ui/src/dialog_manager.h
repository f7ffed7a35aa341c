// Creating dialogs from templates and running modal ones.
#pragma once

#include "win32/dialog.h"

#include "dialog_template.h"

namespace win32::ui {

// Dialog units of a template to pixels (the dialog font's base units).
RECT dialog_units_to_pixels(short x, short y, short cx, short cy);

// Creates the dialog and its controls and sends WM_INITDIALOG; null (with
// GetLastError set) when a control cannot be created.
HWND create_dialog(HINSTANCE instance, const DialogTemplate& dialog_template, HWND owner,
                   DLGPROC proc, LPARAM param, bool modal);

// Runs a modal dialog until it ends: shown, answered by the automation,
// then destroyed. Returns the EndDialog result.
INT_PTR run_modal_dialog(HWND dialog, HWND owner);

// The automation's part of the modal loop (automation.cpp).
void answer_modal_dialog(HWND dialog);

bool dialog_ended(HWND dialog);

} // namespace win32::ui
