/*
 * Defines plothost's commands: for each, its synopsis, help texts, options, the most operands it
 * takes and the function that runs it, along with the exit statuses the usage prints. The table's
 * parser turns a command's arguments into ordered name-value options and operands. The run_*
 * functions pass these through plot_options, configure_options or preview_options, which check how
 * the options combine, fill that command's options and call its command function. Each option loop
 * relies on holding only its own command's options, so its last branch takes whichever option is
 * left, without comparing the name. Arguments that do not fit throw Usage_Error.
 */
#include "command_line.h"

#include "exit_statuses.h"
#include "info_command.h"
#include "installation.h"
#include "load_command.h"
#include "png_preview.h"
#include "win32/utf8.h"

#include <charconv>

namespace plothost {

namespace {

// The help texts below state these.
static_assert(default_preview_width == 800 && largest_preview_width == 10000);

// usage_error and internal_error appear in both status lists below, so their meanings read the
// same in the program's usage and in configure's help.
constexpr Exit_Status usage_error{usage_error_status, "usage error"};
constexpr Exit_Status internal_error{internal_error_status,
                                     "internal error: a fault of the host or of the driver"};

// The program-wide list that plothost_usage prints.
constexpr Exit_Status exit_status_list[] = {
    {0, "done"},
    {1, "failed: the error is told on stderr"},
    usage_error,
    internal_error,
    {configure_cancelled_status, "configure: the dialog was cancelled, nothing was written"},
    {hung_up_status, "cancelled or stopped by SIGHUP (its terminal went away), as by Ctrl-C"},
    {interrupted_status, "interrupted by Ctrl-C: a plot cancelled, a configure run stopped "
                         "before it wrote the configuration"},
    {terminated_status, "cancelled or stopped by SIGTERM (a spooler's cancel), as by Ctrl-C"},
};

// Configure's own meanings for the same statuses. It is given as the last field of the configure
// entry in command_list, so command_help prints it in place of the program-wide list.
constexpr Exit_Status configure_exit_status_list[] = {
    {0, "the configuration was written (an interrupt during its write comes too late to stop "
        "it), or, without a script, the dialogs were listed and cancelled"},
    {1, "failed, and the configuration was not written: the error is told on stderr (a folder "
        "that could not be synced after a file was written into it is a warning only)"},
    usage_error,
    internal_error,
    {configure_cancelled_status,
     "the dialog was cancelled: nothing was written (a working copy that an Import replaced "
     "stays, and is named)"},
    {hung_up_status, "stopped by SIGHUP, as by Ctrl-C"},
    {interrupted_status, "stopped by Ctrl-C before the configuration was written: it and the "
                         "driver's working copy are as they were"},
    {terminated_status, "stopped by SIGTERM, as by Ctrl-C"},
};

// Shared by plot, check and configure so that --driver reads the same in each command's help.
constexpr Option driver_option{"--driver", "DRIVER",
                               "use this driver module instead of the installed one"};
constexpr Option config_option{"--config", "CONFIGURATION",
                               "apply a stored plotter configuration; the pages' own settings "
                               "come on top"};

// --cancel-at-poll has an empty help text, and command_help lists only options that have help, so
// the option is accepted but never shown.
constexpr Option plot_option_list[] = {
    {"--output", "FILE",
     "write the pages to FILE (FILE-<n> for page n of several; -: to standard output, as one "
     "PWG Raster stream)"},
    {"--port", "PORT",
     "send the pages to a printer port: a device node, or a file standing for it"},
    {"--spool", "FOLDER",
     "keep the copies spool of a port in FOLDER (default: the current folder)"},
    config_option,
    {"--preview", "PNG", "write what was printed as a PNG (-: to standard output)"},
    {"--preview-width", "PIXELS", "the preview's width (default 800, at most 10000)"},
    driver_option,
    {"--cancel-at-poll", "N", ""},
};

// Check lists neither --output, --port nor --spool, so plot_options with with_output false never
// sees an output or spool for it.
constexpr Option check_option_list[] = {config_option, driver_option};

constexpr Option configure_option_list[] = {
    {"--script", "SCRIPT", "the script that plays the user in the dialogs"},
    {"--pictures", "FOLDER", "write each dialog as a PNG as it opens and as it closes"},
    driver_option,
};

// Info's only option; run_info keeps its value without looking at the name.
constexpr Option info_option_list[] = {
    {"--config", "CONFIGURATION",
     "tell the papers of a stored plotter configuration (default: the driver's defaults)"},
};

constexpr Option preview_option_list[] = {
    {"--width", "PIXELS", "the preview's width (default 800, at most 10000)"},
};

// The whole text must be the number, with nothing before or after it, and the number must lie in
// [lowest, highest]. For example, "12px" stops at 'p' and gives nullopt, "-5" with lowest 1 is out
// of range, and a number too large for long long gives an error code and nullopt.
std::optional<long long> whole_number(const std::string& text, long long lowest,
                                      long long highest) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < lowest ||
        value > highest)
        return std::nullopt;
    return value;
}

// For example, "0" or "10001" throws, naming the option as the caller spelled it, and "640" gives
// 640.
int preview_width(const std::string& text, std::string_view option) {
    const auto pixels = whole_number(text, 1, largest_preview_width);
    if (!pixels)
        throw Usage_Error(std::string(option) + " needs a width of 1 to " +
                          std::to_string(largest_preview_width));
    return static_cast<int>(*pixels);
}

// An empty path, or one such as "out/" that ends in a slash, has no file part; "out/page.pwg"
// does.
bool has_file_part(const std::string& path) {
    return !path.empty() && path.back() != '/';
}

// An empty string means that no --driver was given, since the parser already refuses an empty
// option value.
std::u16string driver_or_default(const std::string& driver) {
    return driver.empty() ? default_driver_path() : win32::utf8_to_utf16(driver);
}

// Plot and check parse the same way; only plot requires an output.
int run_plot(const Command_Arguments& arguments) {
    return run_plot_command(plot_options(arguments, true));
}

int run_check(const Command_Arguments& arguments) {
    return run_plot_command(plot_options(arguments, false));
}

int run_configure(const Command_Arguments& arguments) {
    return run_configure_command(configure_options(arguments));
}

int run_preview(const Command_Arguments& arguments) {
    return run_preview_command(preview_options(arguments));
}

// The driver is the first operand if there is one, otherwise the installed driver. Info and load
// take at most one operand.
std::u16string driver_operand(const Command_Arguments& arguments) {
    return driver_or_default(arguments.operands.empty() ? std::string() : arguments.operands[0]);
}

// When --config is given more than once, the last value wins.
int run_info(const Command_Arguments& arguments) {
    std::optional<std::string> configuration;
    for (const auto& option : arguments.options)
        configuration = option.second;
    return run_info_command(driver_operand(arguments), configuration);
}

int run_load(const Command_Arguments& arguments) {
    return run_load_command(driver_operand(arguments));
}

// Each entry holds the name, synopsis, summary, details, options, most operands and runner, and
// optionally its own exit statuses. A newline in the details starts a new paragraph in the
// command's help.
constexpr Command command_list[] = {
    {"plot", "DESCRIPTION (--output FILE | --port PORT) [OPTION]...",
     "Plot every page of a plot description through the driver.",
     "The whole description is checked against the driver first; one with an error is refused "
     "whole, naming the file, the place and the reason, and nothing is written. Then every page "
     "goes to a file (one file per page when there are several) or to a printer port, whose "
     "copies are replayed from the spool velko.cpy. Without --config the configuration the "
     "driver's capabilities give by default is used. One plot at a time sends to a port: a "
     "second one is refused at once.\n"
     "On a terminal the rows sent and the copies are shown; Ctrl-C, SIGTERM and SIGHUP cancel "
     "the plot, dropping the page being written (exit status 128 + the signal).",
     plot_option_list, 1, &run_plot},
    {"check", "DESCRIPTION [OPTION]...",
     "Check a plot description against the driver without plotting.",
     "Warns of a page whose paper will not hold it.", check_option_list, 1, &run_check},
    {"configure", "CONFIGURATION [OPTION]...",
     "Edit the plotter's custom properties in the driver's own dialogs.",
     "A script plays the user. After OK the configuration is written back (a file that does not "
     "exist starts from the driver's defaults) and every changed value is printed; after Cancel "
     "nothing is written. Without a script the dialog's controls are printed and the dialog is "
     "cancelled.",
     configure_option_list, 1, &run_configure, configure_exit_status_list},
    {"preview", "OUTPUT... PNG [OPTION]...", "Write the pages of PWG Raster output as a PNG.",
     "The pages of the output files (or of a port file holding several jobs), scaled to one "
     "width, one under another. A PNG of - goes to standard output.",
     preview_option_list, any_number, &run_preview},
    {"info", "[DRIVER] [OPTION]...", "Print the driver's description.",
     "Builds the plotter definition of the driver (default: the installed one) as the framework "
     "does and prints it: its media sizes, each with the paper a plot of it is printed on (its "
     "PWG name and size, from the first media source whose paper holds the page), and its "
     "resolution-colour-memory entries.",
     info_option_list, 1, &run_info},
    {"load",
     "[DRIVER]",
     "Load the driver and report it.",
     "Loads the driver (default: the installed one) as the framework does and prints the paths "
     "of the driver and of the resource library it took.",
     {},
     1,
     &run_load},
};

} // namespace

std::span<const Command> plothost_commands() {
    return command_list;
}

// Lists each command's usage line and summary, then the program-wide exit statuses.
std::string plothost_usage() {
    return program_usage(command_list, exit_status_list);
}

// Options are handled in the order given, but combinations are checked after the loop, so
// "--spool" may come before "--port" and "--preview-width" before "--preview".
Plot_Options plot_options(const Command_Arguments& arguments, bool with_output) {
    if (arguments.operands.empty())
        throw Usage_Error("no plot description given");
    Plot_Options options;
    options.description = arguments.operands[0];
    options.preview_width = default_preview_width;
    std::optional<std::string> spool;
    std::optional<std::string> width;
    std::string driver;
    for (const auto& [name, value] : arguments.options) {
        if (name == "--config") {
            options.configuration = value;
        } else if (name == "--driver") {
            driver = value;
        } else if (name == "--output" || name == "--port") {
            // --output and --port share one slot: a second one of either, in any order, is
            // refused.
            if (options.output)
                throw Usage_Error("give one of --output and --port, once");
            if (name == "--output" && !has_file_part(value))
                throw Usage_Error("--output needs a file name, not a folder");
            // "--output -": standard output, which takes pages as a port does.
            const bool file = name == "--output" && !names_standard_output(value);
            // The spool folder stays empty here and is filled after the loop, once every option
            // has been seen.
            options.output = Output_Target{
                file ? Output_Target::Kind::file : Output_Target::Kind::port, value, {}};
        } else if (name == "--spool") {
            spool = value;
        } else if (name == "--preview") {
            options.preview = value;
        } else if (name == "--preview-width") {
            width = value;
        } else {
            // Only --cancel-at-poll reaches this branch. Its value must be from 1 to 10^12.
            const auto polls = whole_number(value, 1, 1'000'000'000'000LL);
            if (!polls)
                throw Usage_Error("--cancel-at-poll needs a whole number of 1 or more");
            options.cancel_at_poll = *polls;
        }
    }
    if (with_output && !options.output)
        throw Usage_Error("give --output FILE or --port PORT");
    if (spool) {
        // Only plot lists --spool, and with_output has already made sure plot has an output, so
        // output can be dereferenced here.
        if (options.output->kind != Output_Target::Kind::port)
            throw Usage_Error("--spool goes with --port");
        options.output->spool_folder = *spool;
    }
    // With "--output -" or a port naming standard output, the pages leave no files for the preview
    // to read back.
    if (options.preview && options.output && options.output->is_standard_output())
        throw Usage_Error("--preview reads the pages back from their files; standard output "
                          "leaves none to read");
    if (width) {
        if (!options.preview)
            throw Usage_Error("--preview-width needs --preview");
        // The default of 800 is replaced only after the width has passed the range check of 1 to
        // 10000.
        options.preview_width = preview_width(*width, "--preview-width");
    }
    options.driver = driver_or_default(driver);
    return options;
}

// Any option that is not --script or --pictures can only be --driver.
Configure_Options configure_options(const Command_Arguments& arguments) {
    if (arguments.operands.empty())
        throw Usage_Error("no plotter configuration given");
    Configure_Options options;
    options.configuration = arguments.operands[0];
    std::string driver;
    for (const auto& [name, value] : arguments.options) {
        if (name == "--script")
            options.script = value;
        else if (name == "--pictures")
            options.pictures = value;
        else
            driver = value;
    }
    options.driver = driver_or_default(driver);
    return options;
}

// Every option here is --width. Each value is checked, and the last one wins. All operands but the
// last are output files, and the last is the PNG: for example, "a.pwg b.pwg sheet.png" gives two
// outputs, while a single operand is refused.
Preview_Options preview_options(const Command_Arguments& arguments) {
    if (arguments.operands.size() < 2)
        throw Usage_Error("give the output file(s) and the PNG file");
    Preview_Options options;
    options.width = default_preview_width;
    for (const auto& [name, value] : arguments.options)
        options.width = preview_width(value, name);
    options.output_files.assign(arguments.operands.begin(), arguments.operands.end() - 1);
    options.png = arguments.operands.back();
    return options;
}

} // namespace plothost
