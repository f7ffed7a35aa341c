// The script of `plothost configure`: what the user does in the driver's
// dialogs. A JSON file:
//
//   {"format": "plothost-configure-script", "version": 1,
//    "dialogs": [
//      {"dialog": "VELKO Custom Properties",
//       "steps": [{"action": "check", "control": 1001, "checked": true},
//                 {"action": "pick", "control": 1008, "text": "Blue"},
//                 {"action": "click", "control": 1032},
//                 {"action": "ok"}]},
//      {"dialog": "Paper Config", "steps": [{"action": "cancel"}]}],
//    "message_boxes": ["ok"],
//    "file_dialogs": ["exports/velko4xx6xx.px_", null]}
//
// "dialogs" holds one entry for each dialog as it opens, in the order they
// open (a dialog opened from another one comes after it); "dialog" is the
// caption it must have. The steps of an entry run in order; the dialog must
// be closed by the last one. When the first dialog has closed and the next
// entry names its caption again, it is opened once more.
//
// Steps, by "action" (controls by their id):
//   click    "control"                   press a button
//   check    "control", "checked"        set a check box or radio button
//   select   "control", "index"|"text"   move a list's selection (no close-up)
//   pick     "control", "index"|"text"   drop a list down, choose, close it up
//   type     "control", "text"           type at the end of an edit
//   replace  "control", "text"           replace an edit's whole text
//   slide    "control", "position"       drag a slider's thumb and let go
//   help                                 F1
//   ok                                   press the OK button (control 1)
//   cancel                               Escape
// Texts of lists match an entry whole, without regard to case.
//
// "message_boxes" answers the message boxes in the order they appear, by
// button: "ok", "cancel", "yes", "no", "abort", "retry", "ignore",
// "try_again" or "continue". "file_dialogs" answers the file dialogs: the
// path chosen (relative to the current folder) or null to cancel. Both may
// be left out when nothing asks.
#pragma once

#include "json_input.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plothost {

// A fault of the script, at its place ("/dialogs/0/steps/2", ...).
using Script_Error = Input_Error;

enum class Step_Kind { click, check, select, pick, type, replace, slide, help, ok, cancel };

struct Script_Step {
    std::string place;
    Step_Kind kind = Step_Kind::ok;
    int control = 0; // ok: IDOK
    // check: 1 checked, 0 not; select and pick: the entry (when no text);
    // slide: the position.
    int value = 0;
    std::optional<std::u16string> text; // select and pick by text, type, replace
};

struct Dialog_Entry {
    std::string place;
    std::u16string caption;
    std::vector<Script_Step> steps;
};

struct Message_Box_Answer {
    std::string place;
    int button = 0; // IDOK, IDCANCEL, ...
};

struct File_Dialog_Answer {
    std::string place;
    std::optional<std::string> path; // host path; none: cancel
};

struct Configure_Script {
    std::vector<Dialog_Entry> dialogs;
    std::vector<Message_Box_Answer> message_boxes;
    std::vector<File_Dialog_Answer> file_dialogs;
};

// Reads and checks the whole script (host path). Script_Error on the first
// fault.
Configure_Script read_configure_script(const std::string& path);
// The same, from text.
Configure_Script parse_configure_script(std::string_view text);

} // namespace plothost
