// Scripted actions and the automation's part of the modal loop.
#include "win32/controls.h"

#include "automation_state.h"
#include "control_internal.h"
#include "dialog_manager.h"
#include "input_state.h"
#include "message_queue.h"
#include "window_object.h"

namespace win32::automation {
namespace {

// Identifies an action in notes by its kind as a number and its control id, as in "action 3 on
// control 1001".
std::string describe(const Action& action) {
    return "action " + std::to_string(static_cast<int>(action.kind)) + " on control " +
           std::to_string(action.control_id);
}

// Notes the reason and yields false, so a handler can end with a step || refuse(...) and leave a
// note only when the step fails.
bool refuse(const Action& action, const char* why) {
    note(describe(action) + ": " + why);
    return false;
}

// False for a handle with no window object; otherwise the stored class name must match exactly.
bool has_class(HWND hwnd, std::u16string_view name) {
    ui::Window* window = ui::find_window(hwnd);
    return window && window->window_class->name == name;
}

// The key goes to the focused window only when that window lies inside this dialog, else to the
// dialog itself. Passing it through IsDialogMessageW applies the dialog's keyboard rules. Only the
// key-down is sent.
void press_key(HWND dialog, WPARAM key) {
    HWND focus = GetFocus();
    HWND target = focus && (focus == dialog || IsChild(dialog, focus)) ? focus : dialog;
    MSG msg{target, WM_KEYDOWN, key, 0, 0, {0, 0}};
    IsDialogMessageW(dialog, &msg);
}

// One WM_CHAR per UTF-16 unit, with a repeat count of 1. A handler may destroy the edit between
// characters, so typing stops once the edit is gone.
void type_into(HWND edit, std::u16string_view text) {
    for (char16_t c : text) {
        if (!IsWindow(edit))
            return;
        SendMessageW(edit, WM_CHAR, c, 1);
    }
}

bool perform_on_control(HWND dialog, const Action& action) {
    HWND control = GetDlgItem(dialog, action.control_id);
    if (!control)
        return refuse(action, "no such control");
    if (!IsWindowVisible(control) || !IsWindowEnabled(control))
        return refuse(action, "the control is hidden or disabled");
    switch (action.kind) {
    case ActionKind::click:
        if (!has_class(control, u"Button"))
            return refuse(action, "not a button");
        SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    case ActionKind::click_at: {
        RECT client;
        GetClientRect(control, &client);
        // The point is in client coordinates, and PtInRect leaves out the right and bottom edges:
        // on a 100 x 20 client, (99, 5) is inside and (100, 5) is refused.
        if (!PtInRect(&client, action.point))
            return refuse(action, "the point is outside the control");
        LPARAM where = MAKELPARAM(action.point.x, action.point.y);
        SendMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, where);
        // The button-down handler may destroy the control, so the button-up goes only to a window
        // that still exists.
        if (IsWindow(control))
            SendMessageW(control, WM_LBUTTONUP, 0, where);
        return true;
    }
    case ActionKind::check: {
        UINT type = ui::button_type(control);
        bool auto_check = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
        bool auto_radio = type == BS_AUTORADIOBUTTON;
        if (!auto_check && !auto_radio)
            return refuse(action, "not an automatic check box or radio button");
        UINT wanted = action.value ? BST_CHECKED : BST_UNCHECKED;
        if (auto_radio && wanted == BST_UNCHECKED &&
            SendMessageW(control, BM_GETCHECK, 0, 0) == BST_CHECKED)
            return refuse(action, "a radio button is unchecked only by its neighbours");
        // Clicks until BM_GETCHECK reports the wanted state. A three-state box may need more than
        // one click, and the cap of three ends the loop even when the state never matches; the
        // action still returns true.
        for (int clicks = 0; clicks < 3 && IsWindow(control) &&
                             static_cast<UINT>(SendMessageW(control, BM_GETCHECK, 0, 0)) != wanted;
             ++clicks)
            SendMessageW(control, BM_CLICK, 0, 0);
        return true;
    }
    case ActionKind::select:
        return ui::combobox_select(control, action.value) ||
               refuse(action, "not a list or no such entry");
    case ActionKind::select_text: {
        // Searching from index -1 covers the whole list. The class is tested after the send, and
        // the answer is used only from a ComboBox.
        LRESULT index = SendMessageW(control, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(action.text.c_str()));
        if (!has_class(control, u"ComboBox") || index == CB_ERR)
            return refuse(action, "not a list or no entry with that text");
        return ui::combobox_select(control, static_cast<int>(index));
    }
    case ActionKind::pick:
        return ui::combobox_pick(control, action.value) ||
               refuse(action, "not a list or no such entry");
    case ActionKind::close_up:
        return ui::combobox_close_up(control) || refuse(action, "not a list");
    case ActionKind::type:
    case ActionKind::replace: {
        if (!has_class(control, u"Edit"))
            return refuse(action, "not an edit");
        // As after a click into the edit, what the focus change invalidated is
        // painted before the first key arrives.
        SetFocus(control);
        ui::pump_messages();
        // A control destroyed by the focus change counts as done, with nothing typed.
        if (!IsWindow(control))
            return true;
        if (action.kind == ActionKind::replace) {
            // Selecting 0 to -1 covers all the text, so the typed text replaces it. Empty text
            // types a backspace instead, which deletes the selection.
            SendMessageW(control, EM_SETSEL, 0, -1);
            if (action.text.empty())
                type_into(control, u"\b");
        } else {
            // Collapsing the selection at the text length puts the caret at the end: with "abc"
            // both ends are 3, so typing appends.
            LPARAM end = GetWindowTextLengthW(control);
            SendMessageW(control, EM_SETSEL, static_cast<WPARAM>(end), end);
        }
        type_into(control, action.text);
        return true;
    }
    case ActionKind::slide:
        return ui::trackbar_drag(control, action.value) || refuse(action, "not a trackbar");
    case ActionKind::notify:
        ui::send_notify(control, static_cast<UINT>(action.value));
        return true;
    default:
        return false;
    }
}

Action make(ActionKind kind, int id = 0, int value = 0, std::u16string text = {}) {
    Action action{kind, id, value, std::move(text), {}};
    return action;
}

} // namespace

Action click(int id) {
    return make(ActionKind::click, id);
}
Action click_at(int id, POINT point) {
    Action action = make(ActionKind::click_at, id);
    action.point = point;
    return action;
}
Action check(int id, bool checked) {
    return make(ActionKind::check, id, checked ? 1 : 0);
}
Action select(int id, int index) {
    return make(ActionKind::select, id, index);
}
Action select_text(int id, std::u16string text) {
    return make(ActionKind::select_text, id, 0, std::move(text));
}
Action pick(int id, int index) {
    return make(ActionKind::pick, id, index);
}
Action close_up(int id) {
    return make(ActionKind::close_up, id);
}
Action type(int id, std::u16string text) {
    return make(ActionKind::type, id, 0, std::move(text));
}
Action replace(int id, std::u16string text) {
    return make(ActionKind::replace, id, 0, std::move(text));
}
Action slide(int id, int position) {
    return make(ActionKind::slide, id, position);
}
Action notify(int id, UINT code) {
    return make(ActionKind::notify, id, static_cast<int>(code));
}
// These four carry no control id; perform acts on the dialog itself for them.
Action help() {
    return make(ActionKind::help);
}
Action ok() {
    return make(ActionKind::ok);
}
Action cancel() {
    return make(ActionKind::cancel);
}
Action close() {
    return make(ActionKind::close);
}
Action inspect(std::function<void(HWND)> inspector) {
    Action action = make(ActionKind::inspect);
    action.inspector = std::move(inspector);
    return action;
}

void pump() {
    ui::pump_messages();
}

// Dialog-level kinds are handled here and the rest go to perform_on_control. Messages are pumped
// after every action, refused ones too.
bool perform(HWND dialog, const Action& action) {
    if (!IsWindow(dialog))
        return refuse(action, "the dialog is gone");
    bool done = true;
    switch (action.kind) {
    case ActionKind::help:
        press_key(dialog, VK_F1);
        break;
    case ActionKind::ok:
        press_key(dialog, VK_RETURN);
        break;
    case ActionKind::cancel:
        press_key(dialog, VK_ESCAPE);
        break;
    case ActionKind::close:
        SendMessageW(dialog, WM_CLOSE, 0, 0);
        break;
    case ActionKind::inspect:
        if (action.inspector)
            action.inspector(dialog);
        break;
    default:
        done = perform_on_control(dialog, action);
        break;
    }
    pump();
    return done;
}

} // namespace win32::automation

namespace win32::ui {

void answer_modal_dialog(HWND dialog) {
    using namespace win32::automation;
    pump();
    // One extra character holds the terminating NUL that GetWindowTextW writes.
    std::vector<WCHAR> caption(GetWindowTextLengthW(dialog) + 1);
    GetWindowTextW(dialog, caption.data(), static_cast<int>(caption.size()));
    // The record is reached by index because a nested modal dialog answered during the script
    // pushes records and may move the vector's storage. IDCANCEL stands as its result until the
    // end.
    std::size_t record = state().dialogs.size();
    state().dialogs.push_back(DialogRecord{caption.data(), IDCANCEL, false});
    if (!dialog_ended(dialog)) {
        Script script = current_user().on_dialog(dialog);
        for (const Action& action : script) {
            if (dialog_ended(dialog))
                break;
            perform(dialog, action);
        }
    }
    // A script that leaves the dialog open is marked as run out and Escape is pressed. If the
    // dialog still stays open, EndDialog forces IDCANCEL.
    if (!dialog_ended(dialog)) {
        state().dialogs[record].script_ran_out = true;
        note("the script of dialog \"" + ascii(caption.data()) + "\" ran out: Escape");
        perform(dialog, automation::cancel());
        if (!dialog_ended(dialog)) {
            note("the dialog stayed open after Escape: ended with IDCANCEL");
            EndDialog(dialog, IDCANCEL);
        }
    }
    Window* window = find_window(dialog);
    // When the window object is gone, the IDCANCEL default stays.
    if (window && window->dialog)
        state().dialogs[record].result = window->dialog->result;
}

} // namespace win32::ui
