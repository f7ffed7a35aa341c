/*
 * Runs the picker's modal dialog. The start index arrives as the dialog parameter, is saved in
 * DWLP_USER and is handed to the swatch grid. OK ends the dialog with the grid's choice, and
 * Cancel with the saved start.
 */
#include "picker_dialog.h"

#include "colorpicker/picker_ids.h"
#include "win32/dialog.h"

#include "swatch_grid.h"

namespace colorpicker {
namespace {

INT_PTR CALLBACK picker_proc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrW(dialog, DWLP_USER, lParam);
        SendDlgItemMessageW(dialog, IDC_SWATCH_GRID, grid_set_choice, static_cast<WPARAM>(lParam),
                            0);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
            EndDialog(dialog, SendDlgItemMessageW(dialog, IDC_SWATCH_GRID, grid_get_choice, 0, 0));
            return TRUE;
        case IDCANCEL:
            // Cancel answers the start saved at WM_INITDIALOG, whatever the grid shows.
            EndDialog(dialog, GetWindowLongPtrW(dialog, DWLP_USER));
            return TRUE;
        }
        return FALSE;
    }
    return FALSE;
}

} // namespace

int run_picker(HINSTANCE instance, int start) {
    if (!register_swatch_grid(instance))
        return start;
    const INT_PTR result = DialogBoxParamW(instance, MAKEINTRESOURCEW(IDD_COLOR_PICKER),
                                           GetActiveWindow(), picker_proc, start);
    // DialogBoxParamW gives -1 when the dialog cannot be made.
    return result < 0 ? start : static_cast<int>(result);
}

} // namespace colorpicker
