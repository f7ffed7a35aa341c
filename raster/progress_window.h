// The modeless "Print Spool Status" window of a page in output: a bar of the
// rows sent (or the chunks replayed) and, for pages with copies, a bar of
// the copies.
#pragma once

#include "win32/types.h"

#include <cstdint>

extern "C" INT_PTR CALLBACK spool_status_dialog_proc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam);

// The template of a page: a page without any drawing action reaches no
// output, else the window tells output to a file from output to the printer.
int progress_template(bool has_current_driver, bool output_to_file) noexcept;

// The window from its opening to the end of page output: its handles and
// ranges, null and 0 while no page is in output. Without a window (not
// opened, or the template could not be shown) every step does nothing.
// There is one, in the raster state: the window's procedure fills it in.
struct Progress_Window {
    HWND progress_window = nullptr;
    HWND progress_bar_rows = nullptr;
    HWND progress_bar_copies = nullptr;
    std::int32_t progress_rows = 0;         // upper end of the row bar
    std::int32_t progress_copies_range = 0; // 100 with copies, else 0 (no copies bar)
    HINSTANCE progress_module = nullptr;    // the resource library
    std::int32_t copies = 0;
    float copies_threshold = 0.0f; // rows per step of the copies bar
    std::int32_t accumulator = 0;

    // Creates the window from `template_id` of the resource library, owned
    // by the thread's active window, and shows it; an open window is closed
    // first. `rows` is the row bar's upper end.
    void open(int template_id, std::int32_t rows, std::int32_t copies);
    // One row sent or one chunk replayed.
    void row_step();
    // A new pass over the chunks: the row bar from 0 to `chunks`, and the
    // copies accumulator from 0.
    void restart_rows(std::int32_t chunks);
    // Ends the dialog and destroys it (ending alone only hides a modeless
    // dialog), then every value goes back to its start.
    void close() noexcept;

  private:
    friend struct Raster_State;
    Progress_Window() = default;
};
