/*
 * MessageBoxW never draws a window itself. It passes the call to the installed handler if there is
 * one, otherwise to the presenter, and with neither it returns the style's default button. Each
 * setter swaps its function under the lock and returns the previous one, so a caller can restore
 * it later.
 */
#include "win32/msgbox.h"

#include <array>
#include <mutex>
#include <utility>

namespace win32 {

namespace {

// The largest button-set value accepted; it sizes the table below and marks styles that are
// refused.
constexpr UINT largest_button_set = MB_CANCELTRYCONTINUE;

// The buttons of each button set, in their order on the box.
constexpr std::array<std::array<int, 3>, largest_button_set + 1> button_sets{{
    {IDOK, 0, 0},
    {IDOK, IDCANCEL, 0},
    {IDABORT, IDRETRY, IDIGNORE},
    {IDYES, IDNO, IDCANCEL},
    {IDYES, IDNO, 0},
    {IDRETRY, IDCANCEL, 0},
    {IDCANCEL, IDTRYAGAIN, IDCONTINUE},
}};

struct Answerer {
    std::mutex lock;
    MessageBoxHandler handler;
    MessageBoxHandler presenter;
};

Answerer& answerer() {
    static Answerer instance;
    return instance;
}

} // namespace

int default_message_box_answer(UINT type) {
    const UINT set = type & MB_TYPEMASK;
    if (set > largest_button_set)
        return 0;
    // The default-button bits shifted down by 8 give an index. MB_YESNO|MB_DEFBUTTON2 gives set 4
    // and index 1, which is IDNO. MB_OK|MB_DEFBUTTON3 points past the buttons, so IDOK is used.
    const UINT default_index = (type & MB_DEFMASK) >> 8;
    const auto& buttons = button_sets[set];
    return default_index < buttons.size() && buttons[default_index] != 0 ? buttons[default_index]
                                                                         : buttons[0];
}

MessageBoxHandler set_message_box_handler(MessageBoxHandler handler) {
    std::lock_guard lock(answerer().lock);
    return std::exchange(answerer().handler, std::move(handler));
}

MessageBoxHandler set_message_box_presenter(MessageBoxHandler presenter) {
    std::lock_guard lock(answerer().lock);
    return std::exchange(answerer().presenter, std::move(presenter));
}

} // namespace win32

extern "C" {

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if ((type & MB_TYPEMASK) > win32::largest_button_set) {
        SetLastError(ERROR_INVALID_MSGBOX_STYLE);
        return 0;
    }
    // A null caption is shown as "Error" and null text as empty.
    const win32::MessageBoxCall call{owner, text != nullptr ? text : u"",
                                     caption != nullptr ? caption : u"Error", type};
    win32::MessageBoxHandler handler;
    {
        std::lock_guard lock(win32::answerer().lock);
        // The handler takes precedence over the presenter.
        handler =
            win32::answerer().handler ? win32::answerer().handler : win32::answerer().presenter;
    }
    // Called outside the lock: an answerer may show further boxes.
    return handler ? handler(call) : win32::default_message_box_answer(type);
}
}
