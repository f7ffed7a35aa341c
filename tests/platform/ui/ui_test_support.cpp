/*
 * Gives the UI tests a parent window that logs the notifications its children send, and loads the
 * two resource modules on first use. Every RecordingParent shares one process-wide log, and each
 * constructor clears it, so received() and count() see only messages that arrived after the newest
 * parent was made. The window class is registered on first use, before the first window of that
 * class is created. Each module is loaded once, on its first call, and the handle is kept for the
 * rest of the process.
 */
#include "ui_test_support.h"

#include <algorithm>

namespace ui_test {
namespace {

std::vector<Received>& log() {
    static std::vector<Received> entries;
    return entries;
}

LRESULT CALLBACK recording_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        log().push_back(Received{message, LOWORD(wParam), HIWORD(wParam), 0});
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        log().push_back(Received{message, static_cast<int>(header->idFrom), header->code, 0});
        return 0;
    }
    case WM_HSCROLL:
        log().push_back(Received{message, GetDlgCtrlID(reinterpret_cast<HWND>(lParam)),
                                 LOWORD(wParam), static_cast<short>(HIWORD(wParam))});
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

ATOM recording_class() {
    // The lambda runs once, on the first call, so the class is registered a single time per
    // process.
    static ATOM atom = [] {
        WNDCLASSW wc{};
        wc.lpfnWndProc = recording_proc;
        wc.lpszClassName = u"UiTestRecordingParent";
        return RegisterClassW(&wc);
    }();
    return atom;
}

HMODULE load(const std::string& path) {
    HMODULE module = LoadLibraryW(widen(path).c_str());
    return module;
}

} // namespace

RecordingParent::RecordingParent() {
    recording_class();
    hwnd_ = CreateWindowExW(0, u"UiTestRecordingParent", u"parent", WS_POPUP | WS_VISIBLE, 0, 0,
                            400, 300, nullptr, nullptr, nullptr, nullptr);
    // The log is cleared after CreateWindowExW, so anything logged while the window was created or
    // by earlier parents is dropped.
    log().clear();
}

RecordingParent::~RecordingParent() {
    DestroyWindow(hwnd_);
}

HWND RecordingParent::add(LPCWSTR class_name, DWORD style, int id, LPCWSTR text) {
    return CreateWindowExW(0, class_name, text, style | WS_CHILD | WS_VISIBLE, 10, 10, 120, 60,
                           hwnd_, reinterpret_cast<HMENU>(static_cast<LONG_PTR>(id)), nullptr,
                           nullptr);
}

std::vector<Received>& RecordingParent::received() {
    return log();
}

int RecordingParent::count(UINT message, UINT code) const {
    return static_cast<int>(std::count_if(log().begin(), log().end(), [&](const Received& r) {
        return r.message == message && r.code == code;
    }));
}

HMODULE driver_templates() {
    static HMODULE module = load(UI_TEST_DIALOGS_MODULE);
    return module;
}

HMODULE resource_library() {
    static HMODULE module =
        load(std::string(VELKO_OUT_DIR) + "/drivers/en/" + VELKO_DRIVER_NAME + "Res.dll");
    return module;
}

std::u16string text_of(HWND hwnd) {
    // The +1 leaves room for the terminator GetWindowTextW writes, and the result is read up to
    // that terminator.
    std::vector<WCHAR> buffer(GetWindowTextLengthW(hwnd) + 1);
    GetWindowTextW(hwnd, buffer.data(), static_cast<int>(buffer.size()));
    return buffer.data();
}

} // namespace ui_test
