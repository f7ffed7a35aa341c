/*
 * Implements the swatch grid window class. It paints the 256 palette colours where swatch_rect
 * puts them and keeps the chosen index in GWLP_USERDATA, which grid_set_choice and grid_get_choice
 * set and read. A left click picks the swatch under it and tells the parent with a WM_COMMAND
 * carrying grid_choice_changed.
 */
#include "swatch_grid.h"

#include "colorpicker/picker_automation.h"
#include "win32/gdi.h"

#include "palette.h"

namespace colorpicker {
namespace {

constexpr LPCWSTR class_name = u"ColorSwatchGrid";
constexpr int swatch_count = 256;

int choice_of(HWND grid) {
    // A new window's user data is zero, so the choice is index 0 until grid_set_choice sets one.
    return static_cast<int>(GetWindowLongPtrW(grid, GWLP_USERDATA));
}

void fill(HDC dc, const RECT& area, COLORREF color) {
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void frame(HDC dc, const RECT& area, int stock_brush) {
    FrameRect(dc, &area, static_cast<HBRUSH>(GetStockObject(stock_brush)));
}

void paint(HWND grid) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(grid, &paint);
    RECT client;
    GetClientRect(grid, &client);
    // The button-face fill covers the 2-pixel gaps between swatches.
    FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
    const Palette& colors = palette();
    for (int index = 0; index < swatch_count; ++index)
        fill(dc, swatch_rect(index), static_cast<COLORREF>(colors[index]));
    // The choice: black in the gap around it, white just inside it.
    RECT chosen = swatch_rect(choice_of(grid));
    frame(dc, chosen, WHITE_BRUSH);
    InflateRect(&chosen, 1, 1);
    frame(dc, chosen, BLACK_BRUSH);
    EndPaint(grid, &paint);
}

void choose_at(HWND grid, LPARAM where) {
    // Dividing by the pitch maps a point to a cell: x 30, y 15 gives column 2, row 1, index 18. A
    // click in a gap picks the swatch to its left or above.
    const int column = GET_X_LPARAM(where) / swatch_pitch;
    const int row = GET_Y_LPARAM(where) / swatch_pitch;
    // Negative coordinates need their own test, because division rounds toward zero and would put
    // x -5 in column 0.
    if (GET_X_LPARAM(where) < 0 || GET_Y_LPARAM(where) < 0 || column >= grid_columns ||
        row >= swatch_count / grid_columns)
        return;
    SetFocus(grid);
    SendMessageW(grid, grid_set_choice, static_cast<WPARAM>(row * grid_columns + column), 0);
    SendMessageW(GetParent(grid), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(grid), grid_choice_changed),
                 reinterpret_cast<LPARAM>(grid));
}

LRESULT CALLBACK grid_proc(HWND grid, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case grid_set_choice:
        // Indices outside the palette are ignored, which keeps the choice valid for swatch_rect.
        if (wParam < swatch_count) {
            SetWindowLongPtrW(grid, GWLP_USERDATA, static_cast<LONG_PTR>(wParam));
            InvalidateRect(grid, nullptr, FALSE);
        }
        return 0;
    case grid_get_choice:
        return choice_of(grid);
    case WM_LBUTTONDOWN:
        choose_at(grid, lParam);
        return 0;
    case WM_PAINT:
        paint(grid);
        return 0;
    }
    return DefWindowProcW(grid, message, wParam, lParam);
}

} // namespace

bool register_swatch_grid(HINSTANCE instance) {
    WNDCLASSW known{};
    // A class already registered counts as success, so InitColorDLL and each run_picker may both
    // call this.
    if (GetClassInfoW(instance, class_name, &known))
        return true;
    WNDCLASSW grid_class{};
    grid_class.lpfnWndProc = grid_proc;
    grid_class.hInstance = instance;
    grid_class.lpszClassName = class_name;
    return RegisterClassW(&grid_class) != 0;
}

void unregister_swatch_grid(HINSTANCE instance) {
    UnregisterClassW(class_name, instance);
}

} // namespace colorpicker
