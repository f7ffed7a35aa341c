// UI automation: the user of the headless window system. It answers every
// modal dialog, message box and file dialog, performs scripted actions,
// reads control state and draws windows to images and PNG files.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "win32/controls.h"
#include "win32/dialog.h"
#include "win32/filedialog.h"

namespace win32::automation {

enum class ActionKind {
    click,       // press a button (BM_CLICK)
    click_at,    // a mouse click at a point of a control's client area
    check,       // click a check box or radio button until it has the state
    select,      // move a closed list's selection (CBN_SELCHANGE, no close-up)
    select_text, // the same, to the entry with that text (ignoring case)
    pick,        // drop a list down, choose an entry, close it up
    close_up,    // drop a list down and close it up unchanged
    type,        // type characters at the end of an edit, one WM_CHAR each; u'\b' erases
    replace,     // select an edit's whole text, then type (nothing: erase it)
    slide,       // drag a trackbar's thumb to a position and release it
    notify,      // a control sends WM_NOTIFY with a code to its parent
    help,        // F1
    ok,          // Enter: the default button
    cancel,      // Escape
    close,       // the window's close box (WM_CLOSE)
    inspect,     // call a function with the dialog, to read state mid-script
};

struct Action {
    ActionKind kind;
    int control_id = 0;
    int value = 0; // check state, entry index, position or notification code
    std::u16string text;
    std::function<void(HWND dialog)> inspector;
    POINT point{0, 0}; // click_at: in the control's client area
};

Action click(int id);
Action click_at(int id, POINT point);
Action check(int id, bool checked);
Action select(int id, int index);
Action select_text(int id, std::u16string text);
Action pick(int id, int index);
Action close_up(int id);
Action type(int id, std::u16string text);
Action replace(int id, std::u16string text);
Action slide(int id, int position);
Action notify(int id, UINT code);
Action help();
Action ok();
Action cancel();
Action close();
Action inspect(std::function<void(HWND dialog)> inspector);

using Script = std::vector<Action>;

// Performs one action on a dialog (modal or modeless), then pumps. False,
// with a note, when the control is missing, disabled or of the wrong kind.
bool perform(HWND dialog, const Action& action);
// Delivers posted messages and paints invalid windows.
void pump();

struct MessageBoxRecord {
    HWND owner;
    std::u16string text;
    std::u16string caption;
    UINT type;    // as given
    UINT icon;    // the MB_ICON part
    UINT buttons; // the MB_ button-set part
    int answer;
};

struct DialogRecord {
    std::u16string caption;
    INT_PTR result;
    bool script_ran_out;
};

struct FileDialogRecord {
    FileDialogRequest request;
    std::optional<std::u16string> answer;
};

// The user. The default one takes queued scripts and answers in order.
class User {
  public:
    virtual ~User() = default;
    // Actions for a modal dialog that has just opened (after WM_INITDIALOG).
    virtual Script on_dialog(HWND dialog) = 0;
    // The button id a message box is answered with; a box whose answer is
    // not one of its buttons is answered as by Escape.
    virtual std::optional<int> on_message_box(const MessageBoxRecord& box) = 0;
    virtual std::optional<std::u16string> on_file_dialog(const FileDialogRequest& request) = 0;
};
void set_user(User* user); // nullptr: the queues below

// Queues of the default user: each modal dialog, message box and file dialog
// takes the next entry of its queue. A dialog without a script and one whose
// script runs out get Escape and then EndDialog(IDCANCEL), with a note; a
// message box without an answer gets Escape (IDCANCEL or the only button);
// a file dialog without an answer is cancelled.
void queue_dialog(Script script);
void queue_message_box(int answer);
void queue_file_dialog(std::optional<std::u16string> path);

const std::vector<DialogRecord>& dialogs_shown();
const std::vector<MessageBoxRecord>& message_boxes_shown();
const std::vector<FileDialogRecord>& file_dialogs_shown();
const std::vector<std::string>& notes();
// Forgets queues, records and notes.
void reset();

// Control state as a user sees it.
struct ControlState {
    HWND hwnd = nullptr;
    int id = 0;
    std::u16string class_name;
    DWORD style = 0;
    DWORD ex_style = 0;
    std::u16string text;
    bool enabled = false;
    bool visible = false;
    RECT rect{};                          // pixels, in the parent's client area
    std::optional<RECT> dialog_unit_rect; // x, y, width, height from the template
    std::optional<int> image_id;          // a picture static's resource ordinal
    UINT checked = 0;                     // BST_ value of buttons
    std::vector<std::u16string> items;    // list entries
    std::vector<LONG_PTR> item_data;
    int selection = -1;
    int position = 0; // trackbar and progress bar
    int range_min = 0;
    int range_max = 0;
};
std::optional<ControlState> control(HWND dialog, int id);
std::vector<ControlState> controls(HWND dialog); // in creation (tab) order

// Drawing. Pixels are 0x00RRGGBB, rows top down.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    std::uint32_t at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
};
Image render(HWND window);
// Writes the rendered window as a PNG file (host path); false on failure.
bool write_png(HWND window, const std::string& path);

// Display seam: a palette-based display (8 bits per pixel, 256 system palette
// entries) instead of the default true-colour one.
void set_palette_display(bool palette_based);

// Face seam: the font file text is drawn with (empty: the default face). A
// file that is missing or no font gives the built-in bitmap font.
void set_font_file(const std::string& path);

} // namespace win32::automation
