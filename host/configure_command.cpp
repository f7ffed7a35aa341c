#include "configure_command.h"

#include "configuration_changes.h"
#include "configuration_file.h"
#include "configure_script.h"
#include "dialog_pictures.h"
#include "driver_session.h"
#include "error_report.h"
#include "scripted_user.h"
#include "temp_folder_watch.h"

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

void report_working_copy(Temp_Folder_Watch& watch) {
    const std::vector<std::string> files = watch.files_used();
    if (files.empty())
        std::printf("working copy: none seen in the temporary folder %s\n",
                    watch.folder().empty() ? "(the system names none)" : watch.folder().c_str());
    for (const std::string& file : files)
        std::printf("working copy: %s\n", file.c_str());
}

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
                 Dialog_Pictures* pictures) {
    Temp_Folder_Watch watch;
    bool working_copy_told = false;
    Scripted_User user(script, pictures, [&] {
        if (!std::exchange(working_copy_told, true))
            report_working_copy(watch);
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

int write_back(const Configure_Options& options, const ZT_Stored_Plotter_Configuration& before,
               const ZT_Stored_Plotter_Configuration& after) {
    const std::vector<std::string> changes = configuration_changes(before, after);
    for (const std::string& change : changes)
        std::printf("%s\n", change.c_str());
    if (changes.empty())
        std::printf("no value changed\n");
    write_configuration(options.configuration, after);
    std::printf("wrote %s\n", options.configuration.c_str());
    return 0;
}

int configure(const Configure_Options& options) {
    std::optional<Configure_Script> script;
    if (options.script) {
        try {
            script = read_configure_script(*options.script);
        } catch (const Script_Error& error) {
            print_input_error(*options.script, error);
            return 1;
        }
    }
    std::optional<Dialog_Pictures> pictures = pictures_in(options.pictures);
    const Loaded_Driver driver(options.driver);
    const ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
    if (!handler)
        throw Host_Error("no memory for the error handler");
    try {
        const std::optional<ZT_Stored_Plotter_Configuration> existing =
            load_existing_configuration(options.configuration);
        Driver_Session session(driver, options.driver, handler);
        if (existing) {
            try {
                check_configuration_of_driver(*existing, session);
            } catch (const Host_Error& error) {
                throw Host_Error(options.configuration +
                                 " is not a configuration of this driver: " + error.what());
            }
        } else {
            std::printf("%s does not exist yet: starting from the driver's defaults\n",
                        options.configuration.c_str());
        }
        ZT_Plotter_Definition& definition = session.definition_for(
            existing ? *existing : session.default_configuration(), Page_Output{}, {});
        const auto before =
            ZT_Stored_Plotter_Configuration::take_from(*definition.get_plotter_configuration());
        bool confirmed = false;
        try {
            confirmed = run_dialogs(definition, script ? &*script : nullptr,
                                    pictures ? &*pictures : nullptr);
        } catch (const Script_Error& error) {
            print_input_error(*options.script, error);
            std::fprintf(stderr, "plothost: %s was left as it was\n",
                         options.configuration.c_str());
            return 1;
        }
        if (!script) {
            std::printf("nothing was written: without a script the dialog is only shown\n");
            return 0;
        }
        if (!confirmed) {
            std::printf("cancelled: nothing was written to %s\n", options.configuration.c_str());
            return configure_cancelled_status;
        }
        return write_back(
            options, before,
            ZT_Stored_Plotter_Configuration::take_from(*definition.get_plotter_configuration()));
    } catch (const ZT_Exception& error) {
        print_error_reports(*handler);
        print_error_record(error);
        return 1;
    }
}

} // namespace

int run_configure_command(const Configure_Options& options) {
    try {
        return configure(options);
    } catch (const Host_Error& error) {
        std::fprintf(stderr, "plothost: %s\n", error.what());
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "plothost: out of memory\n");
    }
    return 1;
}

} // namespace plothost
