// The default user: queued scripts and answers, and the records of what it saw.
#include "automation_state.h"

namespace win32::automation {
namespace {

// Serves each request from the front of its queue, so scripts and answers are used first in, first
// out, one per dialog or box shown.
class QueuedUser : public User {
  public:
    Script on_dialog(HWND) override {
        auto& scripts = state().dialog_scripts;
        // An empty script queue yields a default-constructed script.
        if (scripts.empty())
            return {};
        Script script = std::move(scripts.front());
        scripts.pop_front();
        return script;
    }

    std::optional<int> on_message_box(const MessageBoxRecord&) override {
        auto& answers = state().message_box_answers;
        if (answers.empty())
            return std::nullopt;
        int answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::optional<std::u16string> on_file_dialog(const FileDialogRequest&) override {
        auto& answers = state().file_answers;
        // With nothing queued, the file dialog counts as cancelled and a note records that.
        if (answers.empty()) {
            note("file dialog without an answer: cancelled");
            return std::nullopt;
        }
        auto answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

} // namespace

State& state() {
    // Allocated once and never destroyed, so the state stays usable during static destruction at
    // exit.
    static auto* instance = new State;
    return *instance;
}

User& current_user() {
    static QueuedUser queued;
    // A user installed through set_user takes over. With none installed, or after
    // set_user(nullptr), the queued user answers.
    return state().user ? *state().user : queued;
}

void note(std::string text) {
    state().notes.push_back(std::move(text));
}

std::string ascii(std::u16string_view text) {
    std::string result;
    for (char16_t c : text)
        result.push_back(c < 0x80 ? static_cast<char>(c) : '?');
    return result;
}

void set_user(User* user) {
    state().user = user;
}

void queue_dialog(Script script) {
    state().dialog_scripts.push_back(std::move(script));
}
void queue_message_box(int answer) {
    state().message_box_answers.push_back(answer);
}
void queue_file_dialog(std::optional<std::u16string> path) {
    state().file_answers.push_back(std::move(path));
}

const std::vector<DialogRecord>& dialogs_shown() {
    return state().dialogs;
}
const std::vector<MessageBoxRecord>& message_boxes_shown() {
    return state().message_boxes;
}
const std::vector<FileDialogRecord>& file_dialogs_shown() {
    return state().file_dialogs;
}
const std::vector<std::string>& notes() {
    return state().notes;
}

void reset() {
    // Clears the queues, records and notes but keeps the installed user across the reset.
    User* user = state().user;
    state() = State{};
    state().user = user;
}

} // namespace win32::automation
