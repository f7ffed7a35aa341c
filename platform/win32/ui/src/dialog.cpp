// Dialog windows: creation from templates, the default dialog procedure
// and the modal loop.
#include <algorithm>

#include "win32/controls.h"
#include "win32/gdi.h"
#include "win32/resource.h"

#include "control_paint.h"
#include "dialog_manager.h"
#include "input_state.h"
#include "text_face.h"
#include "window_geometry.h"
#include "window_object.h"

namespace win32::ui {
namespace {

// Fixed screen size used only to centre DS_CENTER dialogs: a 300 by 200 window is placed at (362,
// 284).
constexpr int screen_width = 1024;
constexpr int screen_height = 768;

// Multiplies in 64 bits and divides, rounding halves away from zero: mul_div(5, 3, 2) is (15 + 1)
// / 2 = 8, and mul_div(-5, 3, 2) gives -8.
int mul_div(int number, int numerator, int denominator) {
    long long product = static_cast<long long>(number) * numerator;
    long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

// Ordinals a template uses for predefined control classes map to those class names; any other
// ordinal gives null, which create_item reports as ERROR_CANNOT_FIND_WND_CLASS.
LPCWSTR predefined_class(WORD ordinal) {
    switch (ordinal) {
    case 0x0080:
        return u"Button";
    case 0x0081:
        return u"Edit";
    case 0x0082:
        return u"Static";
    case 0x0083:
        return u"ListBox";
    case 0x0084:
        return u"ScrollBar";
    case 0x0085:
        return u"ComboBox";
    }
    return nullptr;
}

// Null without a DS_SETFONT font. The point size becomes a negative pixel height at 96 pixels per
// inch: 8 points gives mul_div(8, 96, 72) = 11, so lfHeight is -11, asking for the character
// height rather than the cell height.
HFONT template_font(const DialogTemplate& dialog_template) {
    if (!dialog_template.has_font)
        return nullptr;
    LOGFONTW font{};
    font.lfHeight = -mul_div(dialog_template.point_size, 96, 72);
    font.lfWeight = dialog_template.weight;
    font.lfItalic = dialog_template.italic;
    font.lfCharSet = dialog_template.charset;
    // The face name is cut to LF_FACESIZE - 1 characters so the zero-initialised array keeps its
    // terminator.
    std::size_t length = std::min<std::size_t>(dialog_template.typeface.size(), LF_FACESIZE - 1);
    dialog_template.typeface.copy(font.lfFaceName, length);
    return CreateFontIndirectW(&font);
}

// Grows the converted client rectangle by the non-client insets that the template's styles imply,
// measured on a scratch Window carrying only those styles.
RECT dialog_window_rect(const DialogTemplate& dialog_template, HWND owner) {
    RECT client = dialog_units_to_pixels(dialog_template.x, dialog_template.y, dialog_template.cx,
                                         dialog_template.cy);
    Window probe;
    probe.style = dialog_template.style;
    probe.ex_style = dialog_template.ex_style;
    RECT insets = nonclient_insets(probe);
    int width = client.right - client.left + insets.left + insets.right;
    int height = client.bottom - client.top + insets.top + insets.bottom;
    POINT origin{client.left, client.top};
    // A child dialog keeps its template position; DS_CENTER centres on the fixed screen; otherwise
    // an owner shifts the position by its client origin unless DS_ABSALIGN is set, and with
    // neither the position is taken as screen coordinates.
    if (dialog_template.style & WS_CHILD) {
        // A child dialog lies in its parent's client area as given.
    } else if (dialog_template.style & DS_CENTER) {
        origin = POINT{(screen_width - width) / 2, (screen_height - height) / 2};
    } else if (Window* owner_window = find_window(owner);
               owner_window && !(dialog_template.style & DS_ABSALIGN)) {
        POINT base = client_origin_on_screen(*owner_window);
        origin.x += base.x;
        origin.y += base.y;
    }
    return RECT{origin.x, origin.y, origin.x + width, origin.y + height};
}

bool create_item(HWND dialog, HINSTANCE instance, const DialogItemTemplate& item, HFONT font) {
    LPCWSTR class_name = item.class_name.ordinal ? predefined_class(*item.class_name.ordinal)
                                                 : item.class_name.text.c_str();
    // An ordinal outside the predefined set fails here, before any window is made.
    if (!class_name) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return false;
    }
    RECT rect = dialog_units_to_pixels(item.x, item.y, item.cx, item.cy);
    // A title given as an ordinal names an image: the control gets an empty title and the ordinal
    // goes into image_id once the window exists.
    LPCWSTR title = item.title.ordinal ? u"" : item.title.text.c_str();
    const void* creation = item.creation_data.empty() ? nullptr : item.creation_data.data();
    // WS_CHILD is forced on, and the item id travels in the menu parameter, where a child window
    // takes its id; creation data is passed only when the template has some.
    HWND control =
        CreateWindowExW(item.ex_style, class_name, title, item.style | WS_CHILD, rect.left,
                        rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<LONG_PTR>(item.id)), instance,
                        const_cast<void*>(creation));
    Window* window = find_window(control);
    if (!window)
        return false;
    window->dialog_units = RECT{item.x, item.y, item.cx, item.cy};
    if (item.title.ordinal)
        window->image_id = *item.title.ordinal;
    // The font is handed on without a redraw, as the dialog is still hidden.
    if (font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return true;
}

// The first child in order that passes has for WS_TABSTOP and WS_VISIBLE and is not disabled;
// create_dialog offers it as the WM_INITDIALOG focus.
HWND first_tab_stop(HWND dialog) {
    Window* window = find_window(dialog);
    if (!window)
        return nullptr;
    for (HWND child : window->children) {
        Window* control = find_window(child);
        if (control && control->has(WS_TABSTOP | WS_VISIBLE) && !(control->style & WS_DISABLED))
            return child;
    }
    return nullptr;
}

// Asks through DM_GETDEFID rather than scanning, so whatever answers that message decides; null
// unless the high word is DC_HASDEFID.
HWND default_button(HWND dialog) {
    LRESULT answer = SendMessageW(dialog, DM_GETDEFID, 0, 0);
    return HIWORD(answer) == DC_HASDEFID ? GetDlgItem(dialog, LOWORD(answer)) : nullptr;
}

// The default DM_GETDEFID answer: the first Button child of type BS_DEFPUSHBUTTON, as its id in
// the low word and DC_HASDEFID in the high word; 0 when there is none.
LRESULT default_id(const Window& dialog) {
    for (HWND child : dialog.children) {
        Window* control = find_window(child);
        if (control && control->window_class->name == u"Button" &&
            (control->style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return MAKELRESULT(static_cast<WORD>(control->id), DC_HASDEFID);
    }
    return 0;
}

// A plain push button with the id becomes BS_DEFPUSHBUTTON and every other default push button
// drops to BS_PUSHBUTTON, both redrawn; buttons of other types, even with the id, stay as they
// are.
void set_default_id(Window& dialog, int id) {
    for (HWND child : dialog.children) {
        Window* control = find_window(child);
        if (!control || control->window_class->name != u"Button")
            continue;
        UINT type = control->style & BS_TYPEMASK;
        if (control->id == id && type == BS_PUSHBUTTON)
            SendMessageW(child, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        else if (control->id != id && type == BS_DEFPUSHBUTTON)
            SendMessageW(child, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    }
}

// Messages whose dialog-procedure answer is the result itself, not DWLP_MSGRESULT.
bool answers_directly(UINT message) {
    return message == WM_INITDIALOG || (message >= 0x0132 && message <= 0x0138) || // WM_CTLCOLOR*
           message == 0x0039 ||                                                    // WM_COMPAREITEM
           message == 0x002E || message == 0x002F || // WM_VKEY/CHARTOITEM
           message == 0x0037;                        // WM_QUERYDRAGICON
}

LRESULT default_dialog_handling(HWND hwnd, Window& window, UINT message, WPARAM wParam,
                                LPARAM lParam) {
    switch (message) {
    case WM_CLOSE: {
        // Closing acts as an IDCANCEL click, posted rather than sent, and skipped only when an
        // IDCANCEL control exists and is disabled; with none, lParam is null.
        HWND cancel = GetDlgItem(hwnd, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            PostMessageW(hwnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return 0;
    }
    case DM_GETDEFID:
        return default_id(window);
    case DM_SETDEFID:
        set_default_id(window, static_cast<int>(wParam));
        return TRUE;
    case WM_GETFONT:
        return reinterpret_cast<LRESULT>(window.font);
    case WM_NEXTDLGCTL:
        // A nonzero LOWORD(lParam) means wParam is the control to focus; otherwise a nonzero
        // wParam steps back in tab order from the focus and zero steps forward.
        SetFocus(LOWORD(lParam) ? reinterpret_cast<HWND>(wParam)
                                : GetNextDlgTabItem(hwnd, GetFocus(), wParam != 0));
        return 0;
    case WM_PAINT: {
        PaintScope scope(hwnd);
        fill_system(scope.dc(), scope.client(), COLOR_BTNFACE);
        return 0;
    }
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

} // namespace

// Each value converts on its own, horizontal ones by a quarter of the base unit and vertical ones
// by an eighth, so right is left plus the converted width, not a converted right edge.
RECT dialog_units_to_pixels(short x, short y, short cx, short cy) {
    int left = mul_div(x, text::dialog_base_unit_x, 4),
        top = mul_div(y, text::dialog_base_unit_y, 8);
    return RECT{left, top, left + mul_div(cx, text::dialog_base_unit_x, 4),
                top + mul_div(cy, text::dialog_base_unit_y, 8)};
}

bool dialog_ended(HWND dialog) {
    Window* window = find_window(dialog);
    // A handle with no Window or no dialog data also counts as ended.
    return !window || !window->dialog || window->dialog->ended;
}

HWND create_dialog(HINSTANCE instance, const DialogTemplate& dialog_template, HWND owner,
                   DLGPROC proc, LPARAM param, bool modal) {
    RECT rect = dialog_window_rect(dialog_template, owner);
    LPCWSTR class_name = u"#32770";
    // Only a text class name is accepted: an ordinal class fails, and an empty name means the
    // standard dialog class.
    if (dialog_template.class_name.ordinal) {
        SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
        return nullptr;
    }
    if (!dialog_template.class_name.text.empty())
        class_name = dialog_template.class_name.text.c_str();
    // Created hidden whatever the template says; visibility is applied only once the controls
    // exist and WM_INITDIALOG has run.
    HWND dialog = CreateWindowExW(
        dialog_template.ex_style, class_name, dialog_template.title.c_str(),
        dialog_template.style & ~WS_VISIBLE, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, owner, nullptr, instance, nullptr);
    Window* window = find_window(dialog);
    if (!window)
        return nullptr;
    // DialogData may already exist from DefDlgProcW's WM_NCCREATE; procedure, modal flag and font
    // are recorded only after creation.
    if (!window->dialog)
        window->dialog = std::make_unique<DialogData>();
    window->dialog->proc = proc;
    window->dialog->modal = modal;
    HFONT font = template_font(dialog_template);
    window->dialog->font = font;
    if (font)
        SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    for (const DialogItemTemplate& item : dialog_template.items) {
        // Code run while a control is created may destroy the dialog, so the handle is checked
        // before each item.
        if (!IsWindow(dialog))
            return nullptr;
        // With DS_NOFAILCREATE a failing control is skipped. Otherwise the error is saved across
        // DestroyWindow and restored, falling back to ERROR_INVALID_DATA when none was set.
        if (!create_item(dialog, instance, item, font) &&
            !(dialog_template.style & DS_NOFAILCREATE)) {
            DWORD error = GetLastError();
            DestroyWindow(dialog);
            SetLastError(error ? error : ERROR_INVALID_DATA);
            return nullptr;
        }
    }
    HWND focus = first_tab_stop(dialog);
    // The first tab stop is offered as wParam; a nonzero answer gives it the focus, only if it
    // still exists.
    LRESULT wants_focus =
        SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(focus), param);
    if (!IsWindow(dialog))
        return nullptr;
    if (wants_focus && IsWindow(focus))
        SetFocus(focus);
    // Modal dialogs are shown by run_modal_dialog; a modeless one is shown here only if its
    // template had WS_VISIBLE and EndDialog was not called during initialisation.
    if (!modal && (dialog_template.style & WS_VISIBLE) && !dialog_ended(dialog))
        ShowWindow(dialog, SW_SHOW);
    return dialog;
}

INT_PTR run_modal_dialog(HWND dialog, HWND owner) {
    // The result is read through held after answer_modal_dialog; without dialog data it is
    // IDCANCEL.
    auto held = hold_window(dialog);
    // The owner is re-enabled only if it was enabled before, and before the dialog is destroyed.
    bool owner_was_enabled = owner && IsWindowEnabled(owner);
    if (owner_was_enabled)
        EnableWindow(owner, FALSE);
    if (!dialog_ended(dialog))
        ShowWindow(dialog, SW_SHOW);
    answer_modal_dialog(dialog);
    INT_PTR result = held->dialog ? held->dialog->result : IDCANCEL;
    if (owner_was_enabled)
        EnableWindow(owner, TRUE);
    DestroyWindow(dialog);
    // Only a top-level owner becomes the active window again.
    if (IsWindow(owner) && !find_window(owner)->is_child())
        input_state().active = owner;
    return result;
}

} // namespace win32::ui

using namespace win32::ui;

namespace {

// Climbs from a child owner to the top-level window that modal_from both owns the dialog with and
// disables; null for an unknown handle.
HWND top_level_owner(HWND owner) {
    Window* window = find_window(owner);
    while (window && window->is_child())
        window = find_window(window->parent);
    return window ? window->handle : nullptr;
}

// Lookup, load and lock each give null on failure, stopping the chain with whatever error they
// set; only a failed parse sets ERROR_INVALID_DATA.
std::optional<DialogTemplate> load_template(HINSTANCE instance, LPCWSTR name) {
    HRSRC found = FindResourceW(instance, name, RT_DIALOG);
    HGLOBAL loaded = found ? LoadResource(instance, found) : nullptr;
    const void* data = loaded ? LockResource(loaded) : nullptr;
    if (!data)
        return std::nullopt;
    auto parsed = parse_dialog_template(data, SizeofResource(instance, found));
    if (!parsed)
        SetLastError(ERROR_INVALID_DATA);
    return parsed;
}

// -1 when no template was parsed or the dialog could not be created, else the EndDialog result.
INT_PTR modal_from(HINSTANCE instance, const std::optional<DialogTemplate>& dialog_template,
                   HWND owner, DLGPROC proc, LPARAM param) {
    if (!dialog_template)
        return -1;
    HWND top_owner = top_level_owner(owner);
    HWND dialog = create_dialog(instance, *dialog_template, top_owner, proc, param, true);
    if (!dialog)
        return -1;
    return run_modal_dialog(dialog, top_owner);
}

} // namespace

extern "C" INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                   DLGPROC dialogProc, LPARAM initParam) {
    return modal_from(instance, load_template(instance, templateName), owner, dialogProc,
                      initParam);
}

extern "C" HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR templateName, HWND owner,
                                   DLGPROC dialogProc, LPARAM initParam) {
    auto dialog_template = load_template(instance, templateName);
    if (!dialog_template)
        return nullptr;
    return create_dialog(instance, *dialog_template, owner, dialogProc, initParam, false);
}

extern "C" INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, const void* dialogTemplate,
                                           SIZE_T templateSize, HWND owner, DLGPROC dialogProc,
                                           LPARAM initParam) {
    auto parsed = parse_dialog_template(dialogTemplate, templateSize);
    if (!parsed)
        SetLastError(ERROR_INVALID_DATA);
    return modal_from(instance, parsed, owner, dialogProc, initParam);
}

extern "C" HWND CreateDialogIndirectParamW(HINSTANCE instance, const void* dialogTemplate,
                                           SIZE_T templateSize, HWND owner, DLGPROC dialogProc,
                                           LPARAM initParam) {
    auto parsed = parse_dialog_template(dialogTemplate, templateSize);
    if (!parsed) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return create_dialog(instance, *parsed, owner, dialogProc, initParam, false);
}

extern "C" BOOL EndDialog(HWND dialog, INT_PTR result) {
    Window* window = checked_window(dialog);
    if (!window || !window->dialog) {
        if (window)
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Only marks the dialog for dialog_ended and run_modal_dialog; a modeless dialog is hidden,
    // not destroyed.
    window->dialog->ended = true;
    window->dialog->result = result;
    if (!window->dialog->modal)
        ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

extern "C" LRESULT DefDlgProcW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto window = hold_window(hwnd);
    if (!window)
        return 0;
    // Creating dialog data here makes any window whose class uses this procedure a dialog; TRUE
    // lets creation go on.
    if (message == WM_NCCREATE) {
        if (!window->dialog)
            window->dialog = std::make_unique<DialogData>();
        return TRUE;
    }
    if (!window->dialog)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    if (DLGPROC proc = window->dialog->proc) {
        // Cleared before each call so a handled message never returns a value left from an earlier
        // one.
        window->dialog->msg_result = 0;
        INT_PTR handled = proc(hwnd, message, wParam, lParam);
        if (handled)
            return answers_directly(message) ? handled : window->dialog->msg_result;
        // If the procedure destroyed the window without handling the message, default handling is
        // skipped.
        if (!find_window(hwnd))
            return 0;
    }
    return default_dialog_handling(hwnd, *window, message, wParam, lParam);
}

extern "C" BOOL IsDialogMessageW(HWND dialog, LPMSG msg) {
    // Messages for other windows are refused; anything else for the dialog or a descendant is
    // consumed with TRUE.
    if (!msg || !IsWindow(dialog) || (msg->hwnd != dialog && !IsChild(dialog, msg->hwnd)))
        return FALSE;
    if (msg->message != WM_KEYDOWN) {
        DispatchMessageW(msg);
        return TRUE;
    }
    HWND target = msg->hwnd;
    // Only controls are asked WM_GETDLGCODE; those wanting all keys or this message get it
    // dispatched untouched.
    LRESULT codes = target != dialog ? SendMessageW(target, WM_GETDLGCODE, msg->wParam,
                                                    reinterpret_cast<LPARAM>(msg))
                                     : 0;
    if (codes & (DLGC_WANTALLKEYS | DLGC_WANTMESSAGE)) {
        DispatchMessageW(msg);
        return TRUE;
    }
    switch (msg->wParam) {
    case VK_RETURN: {
        // Return clicks the focused control if it reports itself a push button, else the default
        // button; with neither, IDOK is sent with a null lParam. A disabled button gets nothing.
        HWND button =
            (codes & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) ? target : default_button(dialog);
        int id = button ? GetDlgCtrlID(button) : IDOK;
        if (!button || IsWindowEnabled(button))
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
        return TRUE;
    }
    case VK_ESCAPE: {
        // Like WM_CLOSE, but the command is sent synchronously rather than posted.
        HWND cancel = GetDlgItem(dialog, IDCANCEL);
        if (!cancel || IsWindowEnabled(cancel))
            SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                         reinterpret_cast<LPARAM>(cancel));
        return TRUE;
    }
    case VK_TAB:
        SetFocus(GetNextDlgTabItem(dialog, GetFocus(), FALSE));
        return TRUE;
    case VK_F1: {
        // Help is about the focused window when it is the dialog or inside it, otherwise the
        // dialog, which reports control id 0.
        HWND about = GetFocus() && (GetFocus() == dialog || IsChild(dialog, GetFocus()))
                         ? GetFocus()
                         : dialog;
        HELPINFO help{sizeof(HELPINFO), HELPINFO_WINDOW, GetDlgCtrlID(about), about, 0, {0, 0}};
        if (about == dialog)
            help.iCtrlId = 0;
        SendMessageW(about, WM_HELP, 0, reinterpret_cast<LPARAM>(&help));
        return TRUE;
    }
    }
    DispatchMessageW(msg);
    return TRUE;
}
