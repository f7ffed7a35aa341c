#include "plot_abort.h"

#include "win32/automation.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <unistd.h>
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

LRESULT CALLBACK show_bar_moves(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CallWindowProcW(g_bar_procedure, window, message, wParam, lParam);
    if (g_terminal != nullptr && message >= PBM_SETRANGE && message <= PBM_SETRANGE32)
        g_terminal->poll();
    return result;
}

LRESULT CALLBACK note_progress_window(int code, WPARAM wParam, LPARAM lParam) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTW* create = reinterpret_cast<CBT_CREATEWNDW*>(lParam)->lpcs;
        const std::u16string_view name =
            create && create->lpszName ? std::u16string_view(create->lpszName) : u"";
        if (!(create->style & WS_CHILD) &&
            name.substr(0, progress_caption.size()) == progress_caption)
            g_progress_window = window;
        else if (create->hwndParent != nullptr && create->hwndParent == g_progress_window &&
                 !IS_INTRESOURCE(create->lpszClass) &&
                 _wcsicmp(create->lpszClass, progress_class) == 0)
            g_bar_procedure = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&show_bar_moves)));
    } else if (code == HCBT_DESTROYWND && window == g_progress_window) {
        // The bars' last state, before they go.
        if (g_terminal != nullptr)
            g_terminal->show();
        g_progress_window = nullptr;
    }
    return CallNextHookEx(g_hook, code, wParam, lParam);
}

struct Bar {
    int position;
    int range_max;
};

// The progress bars of the window, top first.
std::vector<Bar> bars_of(HWND window) {
    std::vector<std::pair<LONG, Bar>> found;
    for (const win32::automation::ControlState& control : win32::automation::controls(window))
        if (_wcsicmp(control.class_name.c_str(), progress_class) == 0)
            found.push_back({control.rect.top, {control.position, control.range_max}});
    std::sort(found.begin(), found.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Bar> bars;
    for (const auto& entry : found)
        bars.push_back(entry.second);
    return bars;
}

std::atomic<ZT_Std_Abort_Progress*> g_interrupted_abort{nullptr};
struct sigaction g_previous_interrupt {};

void on_interrupt(int) {
    if (ZT_Std_Abort_Progress* abort = g_interrupted_abort.load())
        abort->cancel();
    // A second Ctrl-C ends the process.
    std::signal(SIGINT, SIG_DFL);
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
    }
}

void Terminal_Progress::start_page(int page, int pages) {
    m_page = page;
    m_pages = pages;
    m_shown = false;
}

void Terminal_Progress::poll() {
    if (!m_enabled)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (m_shown && now - m_last_show < redraw_interval)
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
    std::fprintf(stderr, "\rpage %d of %d: rows %d of %d", m_page, m_pages, rows.position,
                 rows.range_max);
    if (bars.size() > 1)
        std::fprintf(
            stderr, ", copies %d%%",
            bars.front().range_max > 0 ? 100 * bars.front().position / bars.front().range_max : 0);
    std::fprintf(stderr, "   ");
    std::fflush(stderr);
    m_shown = true;
}

void Terminal_Progress::end_page() {
    if (!m_shown)
        return;
    std::fprintf(stderr, "\n");
    m_shown = false;
}

Interrupt_Cancels::Interrupt_Cancels(ZT_Std_Abort_Progress& abort) {
    g_interrupted_abort.store(&abort);
    struct sigaction action {};
    action.sa_handler = &on_interrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &g_previous_interrupt);
}

Interrupt_Cancels::~Interrupt_Cancels() {
    sigaction(SIGINT, &g_previous_interrupt, nullptr);
    g_interrupted_abort.store(nullptr);
}

} // namespace plothost
