/*
 * Shows a modeless dialog with one or two progress bars while a page is output, all kept in the
 * single Progress_Window of the raster state. open stores the ranges first and then creates the
 * dialog, whose procedure builds the bars on WM_INITDIALOG from those stored ranges. After that,
 * row_step advances the row bar and the copies bar, restart_rows rewinds the row bar for a new
 * pass, and close destroys the window and resets every field.
 */
#include "progress_window.h"

#include "mfcdll1_app.h"
#include "raster_state.h"
#include "resdll/resource.h"

#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/styles.h"
#include "win32/wstring.h"

namespace {

// The copies bar always spans 100 steps, and row_step spreads them over all rows of all copies.
constexpr std::int32_t copies_bar_range = 100;
constexpr int bar_x = 15;
constexpr int bar_width = 300;
constexpr int bar_height = 20;
constexpr int first_bar_y = 25;
constexpr int second_bar_y = 75;
constexpr std::size_t caption_capacity = 64;

HWND create_bar(HWND dialog, int y, std::int32_t upper, HINSTANCE module) {
    HWND bar = CreateWindowExW(0, u"msctls_progress32", u"", WS_CHILD | WS_VISIBLE | WS_BORDER,
                               bar_x, y, bar_width, bar_height, dialog, nullptr, module, nullptr);
    SendMessageW(bar, PBM_SETRANGE32, 0, upper);
    SendMessageW(bar, PBM_SETSTEP, 1, 0);
    return bar;
}

void create_bars(HWND dialog, Progress_Window& window) {
    const HINSTANCE module = window.progress_module;
    // With copies, the copies bar takes the top place and the row bar moves below it; without
    // copies, the lone row bar sits at the top.
    if (window.progress_copies_range != 0) {
        window.progress_bar_copies =
            create_bar(dialog, first_bar_y, window.progress_copies_range, module);
        window.progress_bar_rows = create_bar(dialog, second_bar_y, window.progress_rows, module);
    } else {
        window.progress_bar_rows = create_bar(dialog, first_bar_y, window.progress_rows, module);
    }
}

} // namespace

// It reads the ranges from the raster state's Progress_Window, so open must fill them before
// creating the dialog. The catch keeps exceptions from passing back through the system's message
// dispatch.
INT_PTR CALLBACK spool_status_dialog_proc(HWND window, UINT message, WPARAM, LPARAM) try {
    Progress_Window& progress = raster_state().progress;
    progress.progress_window = window;
    if (message != WM_INITDIALOG)
        return FALSE;
    create_bars(window, progress);
    return TRUE;
} catch (...) {
    return FALSE;
}

int progress_template(bool has_current_driver, bool output_to_file) noexcept {
    if (!has_current_driver)
        return IDD_SPOOL_STATUS_NO_OUTPUT;
    return output_to_file ? IDD_SPOOL_STATUS_FILE : IDD_SPOOL_STATUS_PRINTER;
}

void Progress_Window::open(int template_id, std::int32_t rows, std::int32_t copies) {
    close();
    progress_module = get_resource_instance();
    progress_rows = rows;
    // A single copy gives range 0, which tells create_bars to make only the row bar.
    progress_copies_range = copies >= 2 ? copies_bar_range : 0;
    this->copies = copies;
    // Example: 500 rows and 3 copies give 15, so 1500 row steps advance the copies bar 100 times
    // and fill it.
    copies_threshold = static_cast<float>(rows) * static_cast<float>(copies) / 100.0f;
    accumulator = 0;
    const HWND window = CreateDialogParamW(progress_module, MAKEINTRESOURCEW(template_id),
                                           GetActiveWindow(), spool_status_dialog_proc, 0);
    // close resets the fields written above, so every later step finds null handles and does
    // nothing.
    if (window == nullptr) {
        close();
        return;
    }
    progress_window = window;
    if (copies >= 2) {
        WCHAR caption[caption_capacity];
        // On a formatting failure the caption keeps the template's own text.
        if (swprintf_s(caption, caption_capacity, u"Print Spool Status (%d Copies)", copies) > 0)
            SetWindowTextW(window, caption);
    } else {
        SetDlgItemTextW(window, IDC_COPIES_TEXT, u"Current Page");
        SetDlgItemTextW(window, IDC_PAGE_TEXT, u"");
    }
    // The bars already exist here because the procedure made them during CreateDialogParamW; the
    // copies bar is advanced one step at once.
    if (progress_bar_copies != nullptr)
        SendMessageW(progress_bar_copies, PBM_STEPIT, 0, 0);
    // The templates are not visible by themselves.
    ShowWindow(window, SW_SHOW);
}

void Progress_Window::row_step() {
    if (progress_bar_rows != nullptr)
        SendMessageW(progress_bar_rows, PBM_STEPIT, 0, 0);
    ++accumulator;
    // The comparison is done in float so that a fractional threshold works. With fewer than 100
    // rows over all copies, the threshold is below 1 and every row steps the copies bar.
    if (static_cast<float>(accumulator) >= copies_threshold) {
        accumulator = 0;
        if (copies >= 2 && progress_bar_copies != nullptr)
            SendMessageW(progress_bar_copies, PBM_STEPIT, 0, 0);
    }
}

void Progress_Window::restart_rows(std::int32_t chunks) {
    if (progress_bar_rows != nullptr) {
        SendMessageW(progress_bar_rows, PBM_SETRANGE32, 0, chunks);
        SendMessageW(progress_bar_rows, PBM_SETSTEP, 1, 0);
        SendMessageW(progress_bar_rows, PBM_SETPOS, 0, 0);
    }
    // The copies count restarts with the new pass so that a partial count does not carry over.
    accumulator = 0;
}

void Progress_Window::close() noexcept {
    if (progress_window != nullptr) {
        // The window's procedure stores the window at each message, the last
        // ones included.
        const HWND window = progress_window;
        EndDialog(window, 0);
        DestroyWindow(window);
    }
    *this = Progress_Window{};
}
