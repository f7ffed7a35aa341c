// Message boxes as modal windows of this system: a caption, an icon place,
// the text and the buttons of the box's set, answered by the automation.
#include <algorithm>

#include "win32/controls.h"
#include "win32/msgbox.h"

#include "automation_state.h"
#include "dialog_manager.h"
#include "input_state.h"
#include "message_queue.h"
#include "text_face.h"
#include "window_object.h"

namespace win32::automation {
namespace {

constexpr int margin = 12;
constexpr int icon_size = 32;
constexpr int button_width = 75;
constexpr int button_height = 23;
constexpr int button_gap = 6;

// An unrecognised button set yields no buttons, which makes show_box return 0 without creating a
// box.
std::vector<int> buttons_of(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OK:
        return {IDOK};
    case MB_OKCANCEL:
        return {IDOK, IDCANCEL};
    case MB_ABORTRETRYIGNORE:
        return {IDABORT, IDRETRY, IDIGNORE};
    case MB_YESNOCANCEL:
        return {IDYES, IDNO, IDCANCEL};
    case MB_YESNO:
        return {IDYES, IDNO};
    case MB_RETRYCANCEL:
        return {IDRETRY, IDCANCEL};
    case MB_CANCELTRYCONTINUE:
        return {IDCANCEL, IDTRYAGAIN, IDCONTINUE};
    }
    return {};
}

const char16_t* label_of(int id) {
    switch (id) {
    case IDOK:
        return u"OK";
    case IDCANCEL:
        return u"Cancel";
    case IDABORT:
        return u"Abort";
    case IDRETRY:
        return u"Retry";
    case IDIGNORE:
        return u"Ignore";
    case IDYES:
        return u"Yes";
    case IDNO:
        return u"No";
    case IDTRYAGAIN:
        return u"Try Again";
    case IDCONTINUE:
        return u"Continue";
    }
    return u"";
}

// Splits at line feeds and drops carriage returns, so a\r\nb gives {a, b}; empty text still gives
// one empty line, and a trailing newline adds an empty one.
std::vector<std::u16string> lines_of(const std::u16string& text) {
    std::vector<std::u16string> lines(1);
    for (char16_t c : text) {
        if (c == u'\n')
            lines.emplace_back();
        else if (c != u'\r')
            lines.back().push_back(c);
    }
    return lines;
}

// The box's procedure: a button ends it; Escape ends a box with a Cancel
// button, and a box with the one OK button.
INT_PTR CALLBACK box_proc(HWND box, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_COMMAND)
        return FALSE;
    int id = LOWORD(wParam);
    // Other commands, such as Escape in a Yes/No box, leave the box open; TRUE is returned either
    // way.
    if (GetDlgItem(box, id)) {
        EndDialog(box, id);
    } else if (id == IDCANCEL && GetDlgItem(box, IDOK) && !GetDlgItem(box, IDNO) &&
               !GetDlgItem(box, IDRETRY)) {
        EndDialog(box, IDOK);
    }
    return TRUE;
}

HWND create_box(const MessageBoxCall& call, const std::vector<int>& buttons) {
    std::vector<std::u16string> lines = lines_of(call.text);
    int text_width = 0;
    for (const auto& line : lines)
        text_width = std::max(text_width, ui::text::width(line));
    int text_height = static_cast<int>(lines.size()) * ui::text::line_height;
    bool icon = (call.type & MB_ICONMASK) != 0;
    int text_left = margin + (icon ? icon_size + margin : 0);
    // Layout example: two buttons need 2*(75+6)-6 = 156 pixels; with an icon the text starts at
    // 12+32+12 = 56, so a 100-pixel text gives a client width of max(56+100+12, 156+24) = 180.
    int buttons_width = static_cast<int>(buttons.size()) * (button_width + button_gap) - button_gap;
    int client_width = std::max(text_left + text_width + margin, buttons_width + 2 * margin);
    int body_height = std::max(text_height, icon ? icon_size : 0);
    // The client height stacks margin, body, margin, button row and margin; the body is at least
    // the icon height when an icon is shown.
    int client_height = margin + body_height + margin + button_height + margin;

    HWND owner = call.owner;
    // A child window is not used as owner; the walk climbs to its nearest ancestor without
    // WS_CHILD.
    while (IsWindow(owner) && (GetWindowLongW(owner, GWL_STYLE) & WS_CHILD))
        owner = GetParent(owner);
    DWORD style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    HWND box = CreateWindowExW(WS_EX_DLGMODALFRAME, u"#32770", call.caption.c_str(), style, 0, 0,
                               client_width + 6, client_height + 6 + 18,
                               IsWindow(owner) ? owner : nullptr, nullptr, nullptr, nullptr);
    ui::Window* window = ui::find_window(box);
    if (!window)
        return nullptr;
    RECT client;
    GetClientRect(box, &client);
    // The first size only estimates the frame; the window rect is then corrected by the difference
    // so the client area is exactly client_width by client_height, e.g. a client 174 wide for a
    // wanted 180 grows right by 6.
    window->rect.right += client_width - client.right;
    window->rect.bottom += client_height - client.bottom;
    window->dialog->proc = box_proc;
    window->dialog->modal = true;

    if (icon)
        CreateWindowExW(0, u"Static", u"", WS_CHILD | WS_VISIBLE | SS_ICON, margin, margin,
                        icon_size, icon_size, box, reinterpret_cast<HMENU>(0xFFFF), nullptr,
                        nullptr);
    // The text block is centred vertically against the icon when the icon is the taller one.
    int y = margin + (body_height - text_height) / 2;
    CreateWindowExW(0, u"Static", call.text.c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT, text_left, y,
                    text_width, text_height, box, reinterpret_cast<HMENU>(0xFFFE), nullptr,
                    nullptr);
    // The MB_DEFMASK bits shifted down give a zero-based index; a default past the last button,
    // like the third in a two-button box, falls back to the first.
    int default_index = static_cast<int>((call.type & MB_DEFMASK) >> 8);
    if (default_index >= static_cast<int>(buttons.size()))
        default_index = 0;
    // The button row is centred: with 180 and 156 it starts at x = 12.
    int x = (client_width - buttons_width) / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        DWORD button_style =
            WS_CHILD | WS_VISIBLE | WS_TABSTOP |
            (static_cast<int>(i) == default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        CreateWindowExW(0, u"Button", label_of(buttons[i]), button_style,
                        x + static_cast<int>(i) * (button_width + button_gap),
                        client_height - margin - button_height, button_width, button_height, box,
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(buttons[i])), nullptr,
                        nullptr);
    }
    SetFocus(GetDlgItem(box, buttons[default_index]));
    return box;
}

int show_box(const MessageBoxCall& call) {
    std::vector<int> buttons = buttons_of(call.type);
    // An unknown button set or a failed creation answers 0 and records nothing.
    HWND box = buttons.empty() ? nullptr : create_box(call, buttons);
    auto held = ui::hold_window(box);
    if (!held)
        return 0;
    MessageBoxRecord record{call.owner,
                            call.text,
                            call.caption,
                            call.type,
                            static_cast<UINT>(call.type & MB_ICONMASK),
                            static_cast<UINT>(call.type & MB_TYPEMASK),
                            0};
    state().message_boxes.push_back(record);
    // An index, not a reference, is kept because more records may be added while the box runs and
    // could reallocate the vector.
    std::size_t index = state().message_boxes.size() - 1;

    HWND owner = GetParent(box);
    // Only an owner that was enabled is disabled and later enabled again, so an owner that was
    // already disabled stays disabled.
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled)
        EnableWindow(owner, FALSE);
    ShowWindow(box, SW_SHOW);
    pump();
    std::optional<int> answer = current_user().on_message_box(record);
    // An answer is used only if the box has that button; any other answer, or none, is tried as
    // Escape.
    if (answer && std::find(buttons.begin(), buttons.end(), *answer) != buttons.end()) {
        perform(box, click(*answer));
    } else {
        if (answer)
            note("message box \"" + ascii(call.text) + "\" has no button " +
                 std::to_string(*answer) + ": Escape");
        perform(box, cancel());
    }
    // If the box is still open, as after Escape in a Yes/No box, it is ended with the default
    // answer for its type.
    if (!ui::dialog_ended(box)) {
        int fallback = default_message_box_answer(call.type);
        note("message box \"" + ascii(call.text) + "\" cannot be escaped: answered " +
             std::to_string(fallback));
        EndDialog(box, fallback);
    }
    // The result is read before the owner is re-enabled and the box destroyed, and it is stored
    // back through the saved index.
    int result = static_cast<int>(held->dialog->result);
    if (owner_was_enabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(box);
    if (IsWindow(owner))
        SetActiveWindow(owner);
    state().message_boxes[index].answer = result;
    return result;
}

// Message boxes become windows of this system while the library is loaded.
struct Installer {
    MessageBoxHandler previous;
    // Installed when the library loads; the presenter it replaces is kept and put back on
    // destruction.
    Installer() { previous = set_message_box_presenter(show_box); }
    ~Installer() { set_message_box_presenter(std::move(previous)); }
};
const Installer installer;

} // namespace
} // namespace win32::automation
