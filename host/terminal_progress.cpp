#include "terminal_progress.h"

#include "page_paper.h"
#include "win32/automation.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

namespace plothost {

namespace {

constexpr std::u16string_view progress_caption = u"Print Spool Status";
constexpr const WCHAR* progress_class = u"msctls_progress32";
constexpr auto redraw_interval = std::chrono::milliseconds(100);

// The device's progress window while it exists; set by the creation hook.
HWND g_progress_window = nullptr;
HHOOK g_hook = nullptr;
Terminal_Progress* g_terminal = nullptr;
// The progress bars' own window procedure, which the terminal's one calls.
WNDPROC g_bar_procedure = nullptr;
// How often each bar of the window had its range set: the rows bar once
// when it is made and once more for every copy replayed.
std::vector<std::pair<HWND, int>> g_range_sets;

int range_sets(HWND bar) {
    const auto found = std::find_if(g_range_sets.begin(), g_range_sets.end(),
                                    [bar](const auto& entry) { return entry.first == bar; });
    return found == g_range_sets.end() ? 0 : found->second;
}

// The new count.
int note_range_set(HWND bar) {
    for (auto& [window, count] : g_range_sets)
        if (window == bar)
            return ++count;
    g_range_sets.emplace_back(bar, 1);
    return 1;
}

LRESULT CALLBACK show_bar_moves(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_bar_procedure, window, message, wParam, lParam);
    const bool range_set = message == PBM_SETRANGE || message == PBM_SETRANGE32;
    const bool new_copy = range_set && note_range_set(window) > 1;
    if (g_terminal != nullptr && message >= PBM_SETRANGE && message <= PBM_SETRANGE32)
        g_terminal->poll(new_copy);
    return result;
}

LRESULT CALLBACK note_progress_window(int code, WPARAM wParam, LPARAM lParam) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const std::u16string_view name =
            create && create->lpszName ? std::u16string_view(create->lpszName) : u"";
        if (!(create->style & WS_CHILD) &&
            name.substr(0, progress_caption.size()) == progress_caption) {
            g_progress_window = window;
            g_range_sets.clear();
        } else if (create->hwndParent != nullptr && create->hwndParent == g_progress_window &&
                   !IS_INTRESOURCE(create->lpszClass) &&
                   _wcsicmp(create->lpszClass, progress_class) == 0) {
            g_bar_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&show_bar_moves)));
        }
    } else if (code == HCBT_DESTROYWND && window == g_progress_window) {
        // The bars' last state, before they go.
        if (g_terminal != nullptr)
            g_terminal->show();
        g_progress_window = nullptr;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

struct Bar {
    HWND window;
    int position;
    int range_max;
};

// The progress bars of the window, top first.
std::vector<Bar> bars_of(HWND window) {
    std::vector<std::pair<LONG, Bar>> found;
    for (const win32::automation::ControlState& control : win32::automation::controls(window))
        if (_wcsicmp(control.class_name.c_str(), progress_class) == 0)
            found.push_back(
                {control.rect.top, {control.hwnd, control.position, control.range_max}});
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Bar> bars;
    for (const auto& entry : found)
        bars.push_back(entry.second);
    return bars;
}

// The copies the caption names ("Print Spool Status (3 Copies)"); 1 when
// it names none.
int copies_in_caption(HWND window) {
    WCHAR caption[64] = {};
    const int length = GetWindowTextW(window, caption, static_cast<int>(std::size(caption)));
    const std::u16string_view text(caption, static_cast<std::size_t>(std::max(length, 0)));
    const std::size_t open = text.find(u'(');
    if (open == std::u16string_view::npos)
        return 1;
    int copies = 0;
    for (std::size_t i = open + 1; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        if (copies < 100000)
            copies = copies * 10 + (text[i] - u'0');
    return std::max(copies, 1);
}

// What the progress window shows, as the line tells it.
struct Progress_State {
    int rows_position = 0; // the rows bar
    int rows_range = 0;
    int copy = 1; // the copy being sent, from 1
    int copies = 1;
    // The lines of the page's PWG header, when the printer data has one:
    // what reaches the paper, where the device may send a row more or the
    // printer add blank lines.
    std::optional<unsigned> page_lines;
};

// "page 1 of 2: lines 2000 of 4125, copy 1 of 3", then "page 1 of 2: copy
// 2 of 3" while copy 2 is replayed.
std::string progress_line(int page, int pages, const Progress_State& state) {
    char text[160];
    // The rows bar counts the chunks of the spool then; they are no lines.
    if (state.copy > 1) {
        std::snprintf(text, sizeof text, "page %d of %d: copy %d of %d", page, pages, state.copy,
                      state.copies);
        return text;
    }
    // The device's rows and the page's lines need not be as many: the bar
    // tells how far the page is, the header how many lines it has.
    const long long range = std::max(state.rows_range, 1);
    const long long position = std::clamp<long long>(state.rows_position, 0, range);
    const int length =
        state.page_lines
            ? std::snprintf(text, sizeof text, "page %d of %d: lines %lld of %u", page, pages,
                            position * *state.page_lines / range, *state.page_lines)
            : std::snprintf(text, sizeof text, "page %d of %d: rows %d of %d", page, pages,
                            state.rows_position, state.rows_range);
    if (state.copies > 1 && length > 0 && static_cast<std::size_t>(length) < sizeof text)
        std::snprintf(text + length, sizeof text - length, ", copy 1 of %d", state.copies);
    return text;
}

} // namespace

Terminal_Progress::Terminal_Progress() : m_enabled(isatty(STDERR_FILENO) == 1) {
    if (m_enabled && g_hook == nullptr) {
        m_hook = SetWindowsHookExW(WH_CBT, &note_progress_window, nullptr, 0);
        g_hook = m_hook;
        g_terminal = this;
    }
}

Terminal_Progress::~Terminal_Progress() {
    if (m_hook != nullptr) {
        UnhookWindowsHookEx(m_hook);
        g_hook = nullptr;
        g_terminal = nullptr;
        g_progress_window = nullptr;
        g_range_sets.clear();
    }
}

void Terminal_Progress::start_page(int page, int pages, const std::string& printer_data_start) {
    m_page = page;
    m_pages = pages;
    m_printer_data_start = &printer_data_start;
    m_shown_length = 0;
}

void Terminal_Progress::poll(bool new_copy) {
    if (!m_enabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (!new_copy && m_shown_length > 0 && now - m_last_show < redraw_interval)
        return;
    m_last_show = now;
    show();
}

void Terminal_Progress::show() {
    if (g_progress_window == nullptr || !IsWindow(g_progress_window))
        return;
    const std::vector<Bar> bars = bars_of(g_progress_window);
    if (bars.empty())
        return;
    // With copies the copies bar is above the rows bar.
    const Bar& rows = bars.back();
    Progress_State state;
    state.rows_position = rows.position;
    state.rows_range = rows.range_max;
    state.copy = std::max(range_sets(rows.window), 1);
    state.copies = copies_in_caption(g_progress_window);
    if (m_printer_data_start != nullptr)
        if (const std::optional<Page_Paper> paper = paper_of_stream(*m_printer_data_start))
            state.page_lines = paper->height_px;
    const std::string line = progress_line(m_page, m_pages, state);
    // Spaces over what is left of a longer line before.
    const std::size_t padding = m_shown_length > line.size() ? m_shown_length - line.size() : 0;
    std::fprintf(stderr, "\r%s%*s", line.c_str(), static_cast<int>(padding), "");
    std::fflush(stderr);
    m_shown_length = std::max(line.size(), m_shown_length);
}

void Terminal_Progress::end_page() {
    if (m_shown_length == 0)
        return;
    std::fprintf(stderr, "\r%*s\r", static_cast<int>(m_shown_length), "");
    std::fflush(stderr);
    m_shown_length = 0;
}

} // namespace plothost
