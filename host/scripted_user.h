// The user of `plothost configure` in the headless window system: it plays
// the script in the driver's dialogs, or, without one, looks at each dialog,
// clicks its buttons that open further windows, looks at what they open and
// cancels every dialog. It prints the message boxes and file dialogs it
// answers (and, after a file dialog, what the driver wrote: into the folder
// chosen for a save, into the temporary folder for an open; nothing written
// is a fault), writes the pictures asked for and keeps the first fault;
// after a fault it cancels whatever is still open.
#pragma once

#include "configure_script.h"
#include "dialog_pictures.h"
#include "folder_changes.h"
#include "list_choices.h"

#include "win32/automation.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace plothost {

class Scripted_User : public win32::automation::User {
  public:
    // No script: look and cancel. `opened` runs when an opening first shows
    // something: its first dialog, or a message box before it (the driver
    // tells of an incorrect working copy before it writes its defaults over
    // it); `choices` learns the lists at each opening and OK;
    // `temp_folder` is the driver's temporary folder (host path).
    Scripted_User(const Configure_Script* script, Dialog_Pictures* pictures, List_Choices& choices,
                  std::string temp_folder, std::function<void()> opened);

    // Before each call that opens the dialogs.
    void begin_opening() noexcept { m_opening_starts = true; }
    // True when the script's next dialog is the first one again.
    bool wants_reopening() const;
    // The first fault, once the last opening is over: also dialogs that
    // never opened, dialogs that closed before their last step and answers
    // nothing asked for.
    std::optional<Script_Error> fault() const;

    win32::automation::Script on_dialog(HWND dialog) override;
    std::optional<int> on_message_box(const win32::automation::MessageBoxRecord& box) override;
    std::optional<std::u16string> on_file_dialog(const win32::FileDialogRequest& request) override;

  private:
    win32::automation::Script look_and_cancel(HWND dialog, const std::u16string& caption);
    void run_step(HWND dialog, std::size_t entry, std::size_t step);
    void steps_ended(HWND dialog, std::size_t entry);
    void fail(const std::string& place, const std::string& reason);
    void opening_shown();
    // What the step that ran a file dialog wrote: into the folder chosen
    // for a save, into the temporary folder for an open.
    void report_writing();

    const Configure_Script* m_script;
    Dialog_Pictures* m_pictures;
    List_Choices& m_choices;
    std::string m_temp_folder;
    std::function<void()> m_opened;
    bool m_opening_starts = false;
    int m_dialogs_opened = 0;
    std::size_t m_next_dialog = 0;
    struct Opened_Entry {
        int order = 0; // among the dialogs that opened, from 1
        std::size_t steps_run = 0;
    };
    std::vector<Opened_Entry> m_opened_entries; // the dialog entries that opened
    std::size_t m_next_box = 0;
    std::size_t m_next_file_dialog = 0;
    struct File_Choice {
        std::string title; // of the file dialog, quoted
        std::string place; // of its answer in the script
        Folder_Changes folder;
    };
    std::optional<File_Choice> m_choice; // a file dialog answered, its step still running
    std::optional<Script_Error> m_fault;
};

} // namespace plothost
