// plothost: the application side of the driver, as the plotting framework
// would be in production.
#include "command_line.h"
#include "console_message_box.h"
#include "error_report.h"
#include "exit_statuses.h"
#include "version_report.h"

#include <cstdio>
#include <exception>
#include <span>
#include <string>
#include <vector>

namespace {

// help_command is either empty or a command name with a trailing space, so the hint reads "Try
// 'plothost --help'." or, for the load command, "Try 'plothost load --help'.".
int usage_error(const std::string& message, const std::string& help_command) {
    std::fprintf(stderr, "plothost: %s\nTry 'plothost %s--help'.\n", message.c_str(),
                 help_command.c_str());
    return plothost::usage_error_status;
}

int run(const plothost::Command& command, std::span<const std::string> arguments) {
    // Help is looked for before parsing, so asking for help among arguments that would not parse
    // still prints the help.
    if (plothost::asks_for_help(arguments)) {
        std::fputs(plothost::command_help(command).c_str(), stdout);
        return 0;
    }
    const std::string name(command.name);
    try {
        // Console message boxes are set up only after the arguments have parsed, just before the
        // command runs.
        const plothost::Command_Arguments parsed = plothost::parse_arguments(command, arguments);
        plothost::report_message_boxes_on_console();
        return command.run(parsed);
    } catch (const plothost::Usage_Error& error) {
        // A usage error names the command both in its message and in its help hint.
        return usage_error(name + ": " + error.what(), name + " ");
    }
}

} // namespace

int main(int argc, char** argv) try {
    const auto commands = plothost::plothost_commands();
    // With no arguments at all the usage goes to stderr as a usage error; an explicit -h or --help
    // prints it on stdout and succeeds.
    if (argc < 2) {
        std::fputs(plothost::plothost_usage().c_str(), stderr);
        return plothost::usage_error_status;
    }
    const std::string first = argv[1];
    const std::vector<std::string> arguments(argv + 2, argv + argc);
    if (first == "-h" || first == "--help") {
        std::fputs(plothost::plothost_usage().c_str(), stdout);
        return 0;
    }
    if (first == "--version")
        return plothost::print_versions();
    // Any other argument that starts with a dash is reported as an unknown option, not looked up
    // as a command.
    if (first.starts_with("-"))
        return usage_error("unknown option '" + first + "'", "");
    const plothost::Command* command = plothost::find_command(commands, first);
    if (command == nullptr)
        return usage_error("unknown command '" + first + "'", "");
    return run(*command, arguments);
} catch (const ZT_Exception& error) {
    plothost::print_error_record(error);
    std::fprintf(stderr, "plothost: internal error: this error record was not handled\n");
    return plothost::internal_error_status;
} catch (const std::exception& error) {
    std::fprintf(stderr, "plothost: internal error: %s\n", error.what());
    return plothost::internal_error_status;
} catch (...) {
    std::fprintf(stderr, "plothost: internal error: an unknown exception\n");
    return plothost::internal_error_status;
}
