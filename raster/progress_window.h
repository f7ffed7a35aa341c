// The modeless "Print Spool Status" window of a page in output: a bar of the
// rows sent (or the chunks replayed) and, for pages with copies, a bar of
// the copies.
#pragma once

#include "win32/dialog.h"

#include <cstdint>

// Process-wide handles and ranges of the window; null and 0 while no page
// is in output.
extern HWND progress_window;
extern HWND progress_bar_rows;
extern HWND progress_bar_copies;
extern std::int32_t progress_rows;         // upper end of the row bar
extern std::int32_t progress_copies_range; // 100 with copies, else 0 (no copies bar)
extern HINSTANCE progress_module;          // the resource library

extern "C" INT_PTR CALLBACK spool_status_dialog_proc(HWND window, UINT message, WPARAM wParam,
                                                     LPARAM lParam);

// The template of a page: a page without any drawing action reaches no
// output, else the window tells output to a file from output to the printer.
int progress_template(bool has_current_driver, bool output_to_file) noexcept;

// Owns the window from its opening to the end of page output. Without a
// window (not opened, or the template could not be shown) every step does
// nothing.
class Progress_Window {
  public:
    Progress_Window() = default;
    ~Progress_Window();

    Progress_Window(const Progress_Window&) = delete;
    Progress_Window& operator=(const Progress_Window&) = delete;

    // Creates the window from `template_id` of the resource library, owned
    // by the thread's active window, and shows it. `rows` is the row bar's
    // upper end.
    void open(int template_id, std::int32_t rows, std::int32_t copies);
    // One row sent or one chunk replayed.
    void row_step();
    // A new pass over the chunks: the row bar from 0 to `chunks`, and the
    // copies accumulator from 0.
    void restart_rows(std::int32_t chunks);
    // Ends the dialog and destroys it (ending alone only hides a modeless
    // dialog).
    void close() noexcept;

  private:
    std::int32_t m_copies = 0;
    float m_copies_threshold = 0.0f; // rows per step of the copies bar
    std::int32_t m_accumulator = 0;
};
