// The automation's queues, records and notes, shared by its parts.
#pragma once

#include <deque>

#include "win32/automation.h"

namespace win32::automation {

struct State {
    std::deque<Script> dialog_scripts;
    std::deque<int> message_box_answers;
    std::deque<std::optional<std::u16string>> file_answers;
    std::vector<DialogRecord> dialogs;
    std::vector<MessageBoxRecord> message_boxes;
    std::vector<FileDialogRecord> file_dialogs;
    std::vector<std::string> notes;
    User* user = nullptr;
};
State& state();
User& current_user();
void note(std::string text);
// Text for notes: UTF-16 units outside ASCII become '?'.
std::string ascii(std::u16string_view text);

} // namespace win32::automation
