// Message boxes. There is no screen: every box is handed, as a record, to one
// answerer that plays the user (by default, the user pressing Enter).
#pragma once

#include "win32/styles.h" // the answers, IDOK ...
#include "win32/types.h"

#include <functional>
#include <string>

#define MB_OK 0x00000000L
#define MB_OKCANCEL 0x00000001L
#define MB_ABORTRETRYIGNORE 0x00000002L
#define MB_YESNOCANCEL 0x00000003L
#define MB_YESNO 0x00000004L
#define MB_RETRYCANCEL 0x00000005L
#define MB_CANCELTRYCONTINUE 0x00000006L
#define MB_ICONHAND 0x00000010L
#define MB_ICONQUESTION 0x00000020L
#define MB_ICONEXCLAMATION 0x00000030L
#define MB_ICONASTERISK 0x00000040L
#define MB_ICONERROR MB_ICONHAND
#define MB_ICONSTOP MB_ICONHAND
#define MB_ICONWARNING MB_ICONEXCLAMATION
#define MB_ICONINFORMATION MB_ICONASTERISK
#define MB_DEFBUTTON1 0x00000000L
#define MB_DEFBUTTON2 0x00000100L
#define MB_DEFBUTTON3 0x00000200L
#define MB_DEFBUTTON4 0x00000300L
#define MB_APPLMODAL 0x00000000L
#define MB_SYSTEMMODAL 0x00001000L
#define MB_TASKMODAL 0x00002000L
#define MB_HELP 0x00004000L
#define MB_SETFOREGROUND 0x00010000L
#define MB_TOPMOST 0x00040000L
#define MB_TYPEMASK 0x0000000FL
#define MB_ICONMASK 0x000000F0L
#define MB_DEFMASK 0x00000F00L

extern "C" {
// Returns the answer of the installed answerer, or 0 with
// ERROR_INVALID_MSGBOX_STYLE for an unknown button set.
int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type);
}

namespace win32 {

struct MessageBoxCall {
    HWND owner;
    std::u16string text;
    std::u16string caption; // "Error" when the caller gave none
    UINT type;
};

using MessageBoxHandler = std::function<int(const MessageBoxCall&)>;

// Installs the one answerer of message boxes (a test's recorder, the host's
// console report) and returns the one it replaces. An empty handler removes
// it. An answerer takes precedence over the presenter, whatever the order in
// which they were installed or loaded.
MessageBoxHandler set_message_box_handler(MessageBoxHandler handler);

// Installs what shows boxes when no answerer is installed (the headless window
// system, while it is loaded) and returns the one it replaces. Without either,
// a box is answered with its default button.
MessageBoxHandler set_message_box_presenter(MessageBoxHandler presenter);

// The default button of the box's button set: what pressing Enter answers.
int default_message_box_answer(UINT type);

} // namespace win32
