// The progress of a page on the terminal, read from the bars of the
// device's "Print Spool Status" window whenever they move (the cancel
// polls stay cheap): the page's lines while the page is printed, then the
// copy being sent while its copies are replayed.
#pragma once

#include <windows.h>

#include <chrono>
#include <string>

namespace plothost {

// Shows the line on stderr, rewritten in place, when stderr is a terminal.
class Terminal_Progress {
  public:
    Terminal_Progress();
    ~Terminal_Progress();
    Terminal_Progress(const Terminal_Progress&) = delete;
    Terminal_Progress& operator=(const Terminal_Progress&) = delete;

    // `printer_data_start`: the first bytes of the page's printer data as
    // they arrive, read for the page header while the page lasts.
    void start_page(int page, int pages, const std::string& printer_data_start);
    // Redraws the line, at most every tenth of a second, and at once when
    // another copy starts; each time a bar of the progress window moves.
    void poll(bool new_copy);
    // Erases the page's line, so that what is printed next starts a line.
    void end_page();
    // Redraws the line now.
    void show();

  private:
    bool m_enabled;
    HHOOK m_hook = nullptr;
    int m_page = 0;
    int m_pages = 0;
    const std::string* m_printer_data_start = nullptr;
    std::size_t m_shown_length = 0; // 0: nothing shown
    std::chrono::steady_clock::time_point m_last_show{};
};

} // namespace plothost
