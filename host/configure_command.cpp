#include "configure_command.h"

#include "configuration_changes.h"
#include "configuration_file.h"
#include "configuration_revision.h"
#include "configure_script.h"
#include "deferred_interrupts.h"
#include "dialog_pictures.h"
#include "driver_session.h"
#include "error_report.h"
#include "exit_statuses.h"
#include "run_lock.h"
#include "scripted_user.h"
#include "temporary_folder.h"
#include "working_copy_keeper.h"

#include "win32/msgbox.h"

#include <windows.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <new>
#include <unistd.h>

namespace plothost {

namespace {

// Message boxes become windows that the user answers, while this lives.
class Windowed_Message_Boxes {
  public:
    Windowed_Message_Boxes() : m_previous(win32::set_message_box_handler(nullptr)) {}
    ~Windowed_Message_Boxes() { win32::set_message_box_handler(std::move(m_previous)); }
    Windowed_Message_Boxes(const Windowed_Message_Boxes&) = delete;
    Windowed_Message_Boxes& operator=(const Windowed_Message_Boxes&) = delete;

  private:
    win32::MessageBoxHandler m_previous;
};

class Installed_User {
  public:
    explicit Installed_User(win32::automation::User& user) { win32::automation::set_user(&user); }
    ~Installed_User() { win32::automation::set_user(nullptr); }
    Installed_User(const Installed_User&) = delete;
    Installed_User& operator=(const Installed_User&) = delete;
};

// The host's window, over which the driver opens its dialog.
class Host_Window {
  public:
    Host_Window()
        : m_window(CreateWindowExW(0, u"Static", u"plothost", WS_POPUP | WS_VISIBLE, 0, 0, 640, 480,
                                   nullptr, nullptr, nullptr, nullptr)) {
        if (m_window == nullptr)
            throw Host_Error("cannot create the host's window");
    }
    ~Host_Window() { DestroyWindow(m_window); }
    Host_Window(const Host_Window&) = delete;
    Host_Window& operator=(const Host_Window&) = delete;

    HWND handle() const noexcept { return m_window; }

  private:
    HWND m_window;
};

std::optional<Dialog_Pictures> pictures_in(const std::optional<std::string>& folder) {
    if (!folder)
        return std::nullopt;
    std::error_code error;
    std::filesystem::create_directories(*folder, error);
    if (error)
        throw File_Error(*folder, "cannot make the pictures folder", error.message());
    if (::access(folder->c_str(), W_OK | X_OK) != 0)
        throw File_Error(*folder, "cannot write the pictures there", errno_reason(errno));
    return Dialog_Pictures(*folder);
}

// The driver's dialogs over the host's window, opened again while the
// script asks for it. True when an opening ended with OK; the first fault
// of the script comes out as Script_Error.
bool run_dialogs(ZT_Plotter_Definition& definition, const Configure_Script* script,
                 Dialog_Pictures* pictures, const std::string& temp_folder,
                 Working_Copy_Keeper& working_copy, List_Choices& choices) {
    bool working_copy_told = false;
    Scripted_User user(script, pictures, choices, temp_folder, [&] {
        if (!std::exchange(working_copy_told, true))
            working_copy.dialog_opened();
    });
    const Windowed_Message_Boxes boxes;
    const Installed_User installed(user);
    const Host_Window window;
    bool confirmed = false;
    do {
        user.begin_opening();
        confirmed = definition.CustomConfigure(window.handle()) || confirmed;
    } while (user.wants_reopening());
    if (const std::optional<Script_Error> fault = user.fault())
        throw *fault;
    return confirmed;
}

// The file's text after the edit: the document it was read from with the
// changes made, or the whole configuration for a new file.
std::string text_after(const std::optional<Configuration_File>& existing,
                       const ZT_Stored_Plotter_Configuration& before,
                       const ZT_Stored_Plotter_Configuration& after) {
    return existing ? revised_configuration_text(existing->document, before, after) : after.text();
}

// Once the configuration is written the run has done its work: an
// interrupt that came during the write ends it as written.
int write_back(const Configure_Options& options, Configuration_Writer& writer,
               const Working_Copy_Keeper& working_copy, const Deferred_Interrupts& interrupts,
               const std::string& text, const std::vector<std::string>& changes) {
    for (const std::string& change : changes)
        std::printf("%s\n", change.c_str());
    if (changes.empty())
        std::printf("no value changed\n");
    try {
        writer.write(text);
    } catch (const Host_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
        working_copy.put_back();
        return 1;
    }
    std::printf("wrote %s\n", options.configuration.c_str());
    interrupts.drop_pending();
    return 0;
}

// A run that writes nothing leaves the working copy as the dialog found it
// (the driver rewrites an incorrect one from its defaults as its dialog
// opens); true when it is so.
bool working_copy_left_as_found(const Working_Copy_Keeper& working_copy) {
    if (working_copy.replaced().empty())
        return true;
    working_copy.put_back();
    return working_copy.replaced().empty();
}

constexpr const char* configured_elsewhere = "is being configured by another run";

// The working copy's folder is the system's temporary folder: one run at a
// time uses it.
Run_Lock lock_working_copy_folder(const std::string& folder) {
    return Run_Lock(folder + "/.plothost-configure.lock",
                    "the driver's working copy folder " + folder, configured_elsewhere);
}

void say_working_copy_replaced(const Working_Copy_Keeper& working_copy) {
    for (const std::string& file : working_copy.replaced())
        std::printf("the driver's working copy %s was replaced in the dialog and stays so\n",
                    file.c_str());
}

int configure(const Configure_Options& options, const Deferred_Interrupts& interrupts) {
    std::optional<Configure_Script> script;
    if (options.script) {
        try {
            script = read_configure_script(*options.script);
        } catch (const Script_Error& error) {
            print_input_error(*options.script, error);
            return 1;
        }
    }
    // Decided once for the run: the locks, the keeper and the driver all use it.
    const std::string temp_folder = temporary_folder();
    std::optional<Dialog_Pictures> pictures = pictures_in(options.pictures);
    const Loaded_Driver driver(options.driver);
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    if (!handler)
        throw Host_Error("no memory for the error handler");
    // Only a script can end the dialog with OK, and then the file is
    // written: make sure it can be before the dialog changes anything, and
    // that no other run edits it meanwhile.
    std::optional<Configuration_Writer> writer;
    std::optional<Run_Lock> configuration_lock;
    if (script) {
        writer.emplace(options.configuration);
        configuration_lock.emplace(lock_file_beside(options.configuration), options.configuration,
                                   configured_elsewhere);
    }
    const Run_Lock folder_lock = lock_working_copy_folder(temp_folder);
    try {
        const std::optional<Configuration_File> existing =
            read_existing_configuration(options.configuration);
        Driver_Session session(driver, options.driver, handler);
        if (existing)
            check_configuration_of_driver(*existing, options.configuration, session);
        if (!existing)
            std::printf("%s does not exist yet: starting from the driver's defaults\n",
                        options.configuration.c_str());
        ZT_Plotter_Definition& definition = session.definition_for(
            existing ? existing->values : session.default_configuration(), Page_Output{}, {});
        const auto before =
            ZT_Stored_Plotter_Configuration::take_from(*definition.get_plotter_configuration());
        Working_Copy_Keeper working_copy(driver.module(), temp_folder);
        try {
            List_Choices choices;
            bool confirmed = false;
            try {
                confirmed = run_dialogs(definition, script ? &*script : nullptr,
                                        pictures ? &*pictures : nullptr, temp_folder, working_copy,
                                        choices);
            } catch (const Script_Error& error) {
                print_input_error(*options.script, error);
                working_copy.put_back();
                std::fprintf(stderr, "plothost: %s was left as it was\n",
                             options.configuration.c_str());
                return 1;
            }
            if (interrupts.pending()) {
                working_copy.put_back();
                std::fprintf(stderr, "plothost: interrupted: %s was left as it was\n",
                             options.configuration.c_str());
                return interrupted_status;
            }
            if (!script) {
                if (!working_copy_left_as_found(working_copy))
                    return 1;
                std::printf("nothing was written: without a script the dialogs are only shown\n");
                return 0;
            }
            if (!confirmed) {
                std::printf("cancelled: nothing was written to %s\n",
                            options.configuration.c_str());
                say_working_copy_replaced(working_copy);
                return configure_cancelled_status;
            }
            const auto after =
                ZT_Stored_Plotter_Configuration::take_from(*definition.get_plotter_configuration());
            return write_back(options, *writer, working_copy, interrupts,
                              text_after(existing, before, after),
                              configuration_changes(before, after, choices.moves()));
        } catch (...) {
            // Whatever ends the run here leaves the configuration unwritten.
            working_copy.put_back();
            throw;
        }
    } catch (const ZT_Exception& error) {
        print_error_reports(*handler);
        print_error_record(error);
        return 1;
    }
}

} // namespace

int run_configure_command(const Configure_Options& options) {
    const Deferred_Interrupts interrupts;
    try {
        return configure(options, interrupts);
    } catch (const Host_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "plothost: out of memory\n");
    }
    return 1;
}

} // namespace plothost
