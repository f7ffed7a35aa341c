/*
 * Plays the user of the driver's dialogs under the automation. on_dialog turns each opened dialog
 * into a script of inspect actions, one per planned step, which run_step carries out in turn.
 * on_message_box and on_file_dialog hand out the script's answers in order, each from its own
 * counter. m_opened_entries grows in step with m_next_dialog, so its index is the dialog entry's
 * index. A file dialog answered during a step leaves m_choice set until run_step calls
 * report_writing after that step, and fail keeps only the first fault, to which fault() later adds
 * what the script planned and never saw happen.
 */
#include "scripted_user.h"

#include "dialog_report.h"
#include "folder_sync.h"

#include "win32/controls.h"
#include "win32/host_path.h"
#include "win32/utf8.h"

#include <cstdio>
#include <filesystem>
#include <variant>

namespace plothost {

namespace {

namespace automation = win32::automation;

// The text with its later lines indented under the first.
std::string indented(std::u16string_view text) {
    // Carriage returns are dropped and every line after a newline gets four spaces unless it is
    // empty: "a\r\nb\n\nc" becomes "a\n    b\n\n    c".
    std::string out;
    bool line_start = false;
    for (const char c : win32::utf16_to_utf8(text)) {
        if (c == '\r')
            continue;
        if (line_start && c != '\n')
            out += "    ";
        out += c;
        line_start = c == '\n';
    }
    return out;
}

// Why the automation refused the last action: its last note, after the
// action's name.
std::string refusal() {
    // Only the text after the first ": " of the last note is kept, so a note such as "click 7: it
    // is hidden" gives "it is hidden"; a note without ": " is returned whole.
    const std::vector<std::string>& notes = automation::notes();
    if (notes.empty())
        return "the action could not be done";
    const std::string& note = notes.back();
    const std::size_t reason = note.find(": ");
    return reason == std::string::npos ? note : note.substr(reason + 2);
}

std::string control_text(int id) {
    return "control " + std::to_string(id);
}

// The list entry a step names, by its text (without regard to case) or
// its index; none when the list has no such entry.
std::optional<int> list_entry(HWND list, const Script_Step& step) {
    // CB_FINDSTRINGEXACT searches the whole list from its start (-1) and returns CB_ERR, which is
    // negative, when nothing matches; an index from step.value is checked against the count too,
    // so in a list of three entries both 3 and -1 give none.
    const LRESULT index = step.text
                              ? SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                             reinterpret_cast<LPARAM>(step.text->c_str()))
                              : step.value;
    if (index < 0 || index >= SendMessageW(list, CB_GETCOUNT, 0, 0))
        return std::nullopt;
    return static_cast<int>(index);
}

// The action of a step on a control of the dialog, or why it cannot be
// done there.
std::variant<automation::Action, std::string> control_action(HWND dialog, const Script_Step& step) {
    // The control must exist, be enabled and be visible before any action is built, so a step on a
    // disabled or hidden control fails at the script's place with a plain reason.
    const HWND control = GetDlgItem(dialog, step.control);
    if (control == nullptr)
        return "the dialog has no " + control_text(step.control);
    if (!IsWindowEnabled(control))
        return control_text(step.control) + " is disabled";
    if (!IsWindowVisible(control))
        return control_text(step.control) + " is hidden";
    const std::u16string text = step.text.value_or(u"");
    switch (step.kind) {
    case Step_Kind::check:
        return automation::check(step.control, step.value != 0);
    case Step_Kind::select:
    case Step_Kind::pick: {
        const std::optional<int> index = list_entry(control, step);
        if (!index)
            return control_text(step.control) + " has no entry " +
                   (step.text ? quoted_text(*step.text) : std::to_string(step.value));
        // select and pick find their entry the same way and differ only in the automation action
        // they build.
        return step.kind == Step_Kind::select ? automation::select(step.control, *index)
                                              : automation::pick(step.control, *index);
    }
    case Step_Kind::type:
        return automation::type(step.control, text);
    case Step_Kind::replace:
        return automation::replace(step.control, text);
    case Step_Kind::slide:
        return automation::slide(step.control, step.value);
    // Every other kind reaching here becomes a click on the step's control; run_step settles
    // cancel and help without calling control_action.
    default:
        return automation::click(step.control);
    }
}

// The enabled push buttons whose text ends in "...": by the window
// system's convention, each opens a further window.
std::vector<automation::ControlState> opening_buttons(HWND dialog) {
    std::vector<automation::ControlState> buttons;
    // The vector from controls() lives through the loop, so matching entries can be moved out of
    // it; BS_TYPEMASK isolates the button type, leaving out check boxes and radio buttons, which
    // are also of class "Button".
    for (automation::ControlState& control : automation::controls(dialog)) {
        const DWORD type = control.style & BS_TYPEMASK;
        if (control.class_name == u"Button" &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON) && control.enabled &&
            control.visible && control.text.ends_with(u"..."))
            buttons.push_back(std::move(control));
    }
    return buttons;
}

} // namespace

Scripted_User::Scripted_User(const Configure_Script* script, Dialog_Pictures* pictures,
                             List_Choices& choices, std::string temp_folder,
                             std::function<void()> opened)
    : m_script(script), m_pictures(pictures), m_choices(choices),
      m_temp_folder(std::move(temp_folder)), m_opened(std::move(opened)) {}

// Example: with entries for captions A, B and A, once A and B have opened m_next_dialog is 2 and
// entry 2 repeats the first caption, so true; a script whose first dialog never opened asks for no
// further opening.
bool Scripted_User::wants_reopening() const {
    return m_script != nullptr && !m_fault && !m_opened_entries.empty() &&
           m_next_dialog < m_script->dialogs.size() &&
           m_script->dialogs[m_next_dialog].caption == m_script->dialogs.front().caption;
}

std::optional<Script_Error> Scripted_User::fault() const {
    if (m_fault || m_script == nullptr)
        return m_fault;
    // An opened entry whose steps_run is below its step count closed early, and its first step
    // that never ran is named; the checks go in this order, so only the earliest kind of leftover
    // is reported.
    for (std::size_t entry = 0; entry < m_opened_entries.size(); ++entry) {
        const Dialog_Entry& dialog = m_script->dialogs[entry];
        const std::size_t run = m_opened_entries[entry].steps_run;
        if (run < dialog.steps.size())
            return Script_Error(dialog.steps[run].place, "the dialog " +
                                                             quoted_text(dialog.caption) +
                                                             " had closed before this step");
    }
    if (m_next_dialog < m_script->dialogs.size()) {
        const Dialog_Entry& dialog = m_script->dialogs[m_next_dialog];
        return Script_Error(dialog.place,
                            "the dialog " + quoted_text(dialog.caption) + " never opened");
    }
    if (m_next_box < m_script->message_boxes.size())
        return Script_Error(m_script->message_boxes[m_next_box].place,
                            "no message box asked for this answer");
    if (m_next_file_dialog < m_script->file_dialogs.size())
        return Script_Error(m_script->file_dialogs[m_next_file_dialog].place,
                            "no file dialog asked for this answer");
    return std::nullopt;
}

void Scripted_User::fail(const std::string& place, const std::string& reason) {
    if (!m_fault)
        m_fault.emplace(place, reason);
}

void Scripted_User::opening_shown() {
    // std::exchange clears the flag, so m_opened runs at most once per begin_opening, for
    // whichever of a dialog or a message box shows first.
    if (std::exchange(m_opening_starts, false) && m_opened)
        m_opened();
}

automation::Script Scripted_User::on_dialog(HWND dialog) {
    // Every dialog is numbered, with a script or without, so picture numbers follow the order of
    // opening; m_choices learns the lists before any step runs.
    const int order = ++m_dialogs_opened;
    if (m_pictures != nullptr)
        m_pictures->opened(dialog, order);
    opening_shown();
    m_choices.opened(dialog);
    const std::u16string caption = window_caption(dialog);
    if (m_script == nullptr)
        return look_and_cancel(dialog, caption);
    if (m_fault)
        return {};
    // After a fault a dialog gets no actions and consumes no entry.
    if (m_next_dialog == m_script->dialogs.size()) {
        fail("/dialogs",
             "the dialog " + quoted_text(caption) + " opened, and no entry is left for it");
        return {};
    }
    // The entry is consumed and recorded even when its caption does not match, which keeps
    // m_opened_entries indexed like m_script->dialogs.
    const std::size_t entry = m_next_dialog++;
    m_opened_entries.push_back({order, 0});
    const Dialog_Entry& expected = m_script->dialogs[entry];
    if (caption != expected.caption) {
        fail(expected.place, "expected the dialog " + quoted_text(expected.caption) + ", but " +
                                 quoted_text(caption) + " opened");
        return {};
    }
    std::printf("dialog %s\n", quoted_text(caption).c_str());
    // One action per step, so that the window system stops at the step
    // that closes the dialog; the last one finds it still open.
    automation::Script actions;
    for (std::size_t step = 0; step < expected.steps.size(); ++step)
        actions.push_back(
            automation::inspect([this, entry, step](HWND open) { run_step(open, entry, step); }));
    actions.push_back(automation::inspect([this, entry](HWND open) { steps_ended(open, entry); }));
    return actions;
}

automation::Script Scripted_User::look_and_cancel(HWND dialog, const std::u16string& caption) {
    std::printf("dialog %s\n", quoted_text(caption).c_str());
    print_controls(dialog);
    // What each opening button opens is looked at the same way, in turn.
    automation::Script actions;
    // Each button's id and quoted text are captured by value, since the vector of control states
    // is gone when the action runs.
    for (const automation::ControlState& button : opening_buttons(dialog))
        actions.push_back(
            automation::inspect([id = button.id, text = quoted_text(button.text)](HWND open) {
                std::printf("clicking %d %s\n", id, text.c_str());
                automation::perform(open, automation::click(id));
            }));
    // m_dialogs_opened still holds this dialog's number when the script is built; dialogs opened
    // later raise it, and the captured copy keeps this one's.
    actions.push_back(automation::inspect([this, order = m_dialogs_opened](HWND open) {
        if (m_pictures != nullptr)
            m_pictures->closing(open, order);
    }));
    actions.push_back(automation::cancel());
    return actions;
}

void Scripted_User::run_step(HWND dialog, std::size_t entry, std::size_t step) {
    if (m_fault)
        return;
    const Script_Step& planned = m_script->dialogs[entry].steps[step];
    // steps_run is raised before acting, so a step that closes the dialog counts as run and
    // fault() blames only steps that never started; the picture taken here shows the dialog before
    // this step, under its opening number.
    m_opened_entries[entry].steps_run = step + 1;
    if (m_pictures != nullptr)
        m_pictures->closing(dialog, m_opened_entries[entry].order);

    // help is the default; cancel and help need no control, and every other kind is resolved on
    // its control by control_action.
    std::variant<automation::Action, std::string> action = automation::help();
    if (planned.kind == Step_Kind::cancel)
        action = automation::cancel();
    else if (planned.kind != Step_Kind::help)
        action = control_action(dialog, planned);
    if (const std::string* reason = std::get_if<std::string>(&action))
        return fail(planned.place, *reason);
    // OK, as its own kind or as a click on IDOK, lets m_choices read the lists while the dialog is
    // still open.
    if (planned.kind == Step_Kind::ok ||
        (planned.kind == Step_Kind::click && planned.control == IDOK))
        m_choices.confirming(dialog);
    const bool performed = automation::perform(dialog, std::get<automation::Action>(action));
    // Runs whether or not the action was performed, so a file dialog answered during this step is
    // reported before the next step.
    report_writing();
    if (!performed)
        fail(planned.place, control_text(planned.control) + ": " + refusal());
}

void Scripted_User::report_writing() {
    if (!m_choice)
        return;
    const std::vector<std::string> written = m_choice->folder.written();
    // An export or import asked for and not done fails the run, as a
    // failed save would.
    if (written.empty()) {
        std::printf("file dialog %s: nothing was written in %s\n", m_choice->title.c_str(),
                    m_choice->folder.folder().c_str());
        fail(m_choice->place, "the file dialog " + m_choice->title +
                                  " was answered, and nothing was written in " +
                                  m_choice->folder.folder());
    }
    // The driver counts a rename whose folder could not be synced as
    // written, and does not say so.
    const std::optional<std::string> unsynced =
        written.empty() ? std::nullopt : folder_sync_failure(m_choice->folder.folder());
    // folder_sync_failure is consulted only when something was written, and its reason goes with
    // each file's warning.
    for (const std::string& file : written) {
        std::printf("file dialog %s: wrote %s\n", m_choice->title.c_str(), file.c_str());
        if (unsynced)
            warn_folder_not_synced(file, *unsynced);
    }
    // Cleared in every case, so each answer is reported once.
    m_choice.reset();
}

void Scripted_User::steps_ended(HWND dialog, std::size_t entry) {
    if (m_fault)
        return;
    const Dialog_Entry& expected = m_script->dialogs[entry];
    // Runs only when the dialog outlived its last step's action; the fault points at that last
    // step.
    fail(expected.steps.back().place, "the dialog " + quoted_text(window_caption(dialog)) +
                                          " is still open after its last step; end it with "
                                          "\"ok\" or \"cancel\"");
}

std::optional<int> Scripted_User::on_message_box(const automation::MessageBoxRecord& box) {
    // The box is printed even without a script or after a fault; answers go strictly in order, and
    // the counter's advance lets leftover answers surface in fault().
    opening_shown();
    std::printf("message box %s: %s\n", quoted_text(box.caption).c_str(),
                indented(box.text).c_str());
    if (m_script == nullptr || m_fault)
        return std::nullopt;
    if (m_next_box == m_script->message_boxes.size()) {
        fail("/message_boxes", "the message box " + quoted_text(box.caption) +
                                   " appeared, and no answer is left for it:\n    " +
                                   indented(box.text));
        return std::nullopt;
    }
    return m_script->message_boxes[m_next_box++].button;
}

std::optional<std::u16string>
Scripted_User::on_file_dialog(const win32::FileDialogRequest& request) {
    const std::string title = quoted_text(request.title);
    if (m_script == nullptr || m_fault) {
        std::printf("file dialog %s: cancelled\n", title.c_str());
        return std::nullopt;
    }
    if (m_next_file_dialog == m_script->file_dialogs.size()) {
        fail("/file_dialogs",
             "the file dialog " + title + " appeared, and no answer is left for it");
        return std::nullopt;
    }
    // Each answer is consumed, a cancelling one too, so the n-th file dialog always gets the n-th
    // answer.
    const File_Dialog_Answer& answer = m_script->file_dialogs[m_next_file_dialog++];
    if (!answer.path) {
        std::printf("file dialog %s: cancelled\n", title.c_str());
        return std::nullopt;
    }
    std::error_code error;
    // The error_code overload keeps a missing or unreadable path from throwing; such a path counts
    // as no folder and goes to the dialog.
    if (std::filesystem::is_directory(*answer.path, error)) {
        fail(answer.place, *answer.path + " is a folder; a file dialog chooses a file");
        return std::nullopt;
    }
    // A save is watched in the chosen file's parent folder and an open in m_temp_folder;
    // report_writing reads those changes once the step that opened this dialog ends.
    std::printf("file dialog %s: %s\n", title.c_str(), answer.path->c_str());
    // A save writes into the folder chosen; an open makes what was chosen
    // the driver's own, in the temporary folder.
    m_choice = File_Choice{
        title, answer.place,
        Folder_Changes(request.save ? std::filesystem::path(*answer.path).parent_path().string()
                                    : m_temp_folder)};
    // In Windows form, as a file dialog hands it over.
    return win32::to_windows_path(*answer.path);
}

} // namespace plothost
