/*
 * Turns a command table into argument parsing and help text: it finds a command by name, splits
 * that command's arguments into ordered options and operands, and builds the program usage and
 * each command's help. All help text goes through append_wrapped, which breaks lines at 80
 * columns; the usage-line, option, exit-status and paragraph helpers each give it their own indent
 * and starting column. Both asks_for_help and parse_arguments treat "--" as the end of options.
 */
#include "command_table.h"

#include <algorithm>

namespace plothost {

namespace {

constexpr std::size_t columns = 80;
// Where an option's help starts in the list of options.
constexpr std::size_t option_help_column = 26;
// Where an exit status's meaning starts.
constexpr std::size_t exit_status_column = 7;
constexpr std::string_view help_switches = "-h, --help";

bool is_help(std::string_view argument) {
    return argument == "-h" || argument == "--help";
}

// Appends `text` broken at spaces within the columns, the lines after the
// first indented by `indent`; the first goes on from `column`.
void append_wrapped(std::string& out, std::string_view text, std::size_t indent,
                    std::size_t column) {
    // Words are split at single spaces, so two spaces in a row make an empty word. The first word
    // always stays on the current line, and a word longer than the width is never broken. For
    // example, at column 78 the word "ab" needs 78 + 1 + 2 = 81 > 80, so it moves to a new line at
    // the indent.
    bool first_word = true;
    while (!text.empty()) {
        // find gives npos when there is no space left; min turns that into the text's size.
        const std::size_t end = std::min(text.find(' '), text.size());
        const std::string_view word = text.substr(0, end);
        // min keeps remove_prefix within the text when the last word has no space after it.
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!first_word && column + 1 + word.size() > columns) {
            out += '\n';
            out.append(indent, ' ');
            column = indent;
        } else if (!first_word) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
        first_word = false;
    }
    // The text always ends with a newline, even when it is empty.
    out += '\n';
}

// Each line of `text` a paragraph of its own, an empty line before each.
void append_paragraphs(std::string& out, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = std::min(text.find('\n'), text.size());
        // The previous text ended with a newline, so this one leaves an empty line before the
        // paragraph.
        out += '\n';
        append_wrapped(out, text.substr(0, end), 0, 0);
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// "  --output FILE           write ..."; a long head puts its help below.
void append_option(std::string& out, std::string_view head, std::string_view help) {
    std::string line = "  " + std::string(head);
    // The head needs two spaces of gap before column 26. "  --preview-width PIXELS" is 24
    // characters and 24 + 2 = 26 is not over, so its help stays on the same line. A longer head
    // goes on its own line, and the help starts the next line at column 26.
    if (line.size() + 2 > option_help_column) {
        out += line + '\n';
        line.clear();
    }
    line.resize(option_help_column, ' ');
    out += line;
    append_wrapped(out, help, option_help_column, option_help_column);
}

// "Exit status:" and a line for each; nothing when there are none.
void append_exit_statuses(std::string& out, std::span<const Exit_Status> exit_statuses) {
    if (exit_statuses.empty())
        return;
    out += "\nExit status:\n";
    for (const Exit_Status& exit_status : exit_statuses) {
        // For example, status 130 becomes "  130", padded to 7 columns.
        std::string head = "  " + std::to_string(exit_status.status);
        head.resize(exit_status_column, ' ');
        out += head;
        append_wrapped(out, exit_status.meaning, exit_status_column, exit_status_column);
    }
}

void append_usage_line(std::string& out, std::string_view lead, const Command& command) {
    // For example, "usage: plothost plot " is 21 characters, and the synopsis wraps to column 21
    // so that its lines stand under one another.
    const std::string head = std::string(lead) + "plothost " + std::string(command.name) + ' ';
    out += head;
    append_wrapped(out, command.synopsis, head.size(), head.size());
}

const Option* find_option(const Command& command, std::string_view name) {
    const auto found = std::find_if(command.options.begin(), command.options.end(),
                                    [name](const Option& option) { return option.name == name; });
    return found == command.options.end() ? nullptr : &*found;
}

} // namespace

const Command* find_command(std::span<const Command> commands, std::string_view name) {
    const auto found =
        std::find_if(commands.begin(), commands.end(),
                     [name](const Command& command) { return command.name == name; });
    return found == commands.end() ? nullptr : &*found;
}

// Help anywhere before "--" counts, even as an option's value: "plot --output -h" asks for help.
bool asks_for_help(std::span<const std::string> arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--")
            return false;
        if (is_help(argument))
            return true;
    }
    return false;
}

Command_Arguments parse_arguments(const Command& command, std::span<const std::string> arguments) {
    Command_Arguments parsed;
    bool operands_only = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // "-" is an operand (standard output), and everything after "--" is an operand. Going past
        // most_operands throws at the first operand too many.
        if (operands_only || argument == "-" || !argument.starts_with("-")) {
            if (parsed.operands.size() == command.most_operands)
                throw Usage_Error("unexpected argument '" + argument + "'");
            parsed.operands.push_back(argument);
            continue;
        }
        if (argument == "--") {
            operands_only = true;
            continue;
        }
        const std::size_t equals = argument.find('=');
        const std::string_view name = std::string_view(argument).substr(0, equals);
        const Option* option = find_option(command, name);
        if (option == nullptr)
            throw Usage_Error("unknown option '" + std::string(name) + "'");
        std::string value;
        // "--output=x" and "--output x" give the same result. The next argument is taken even when
        // it starts with '-', so "--output -" gives "-".
        if (equals != std::string::npos)
            value = argument.substr(equals + 1);
        else if (i + 1 < arguments.size())
            value = arguments[++i];
        // Refuses both "--output=" and an option given last with no value after it.
        if (value.empty())
            throw Usage_Error(std::string(option->name) + " needs a value (" +
                              std::string(option->value_name) + ")");
        parsed.options.emplace_back(option->name, std::move(value));
    }
    return parsed;
}

std::string program_usage(std::span<const Command> commands,
                          std::span<const Exit_Status> exit_statuses) {
    std::string out = "usage: plothost COMMAND [ARGUMENT]...\n"
                      "       plothost --help | --version\n\nCommands:\n";
    for (const Command& command : commands) {
        append_usage_line(out, "  ", command);
        out += "      ";
        append_wrapped(out, command.summary, 6, 6);
    }
    out += "\nOptions:\n";
    append_option(out, help_switches, "print this help; after a command, the command's help");
    append_option(out, "--version", "print the versions of plothost and of the driver");
    out += "\nRun 'plothost COMMAND --help' for the options of a command.\n";
    append_exit_statuses(out, exit_statuses);
    return out;
}

std::string command_help(const Command& command) {
    std::string out;
    append_usage_line(out, "usage: ", command);
    append_paragraphs(out, command.summary);
    append_paragraphs(out, command.details);
    out += "\nOptions:\n";
    // -h is always listed last, after the options that have help text.
    for (const Option& option : command.options)
        if (!option.help.empty())
            append_option(out, std::string(option.name) + ' ' + std::string(option.value_name),
                          option.help);
    append_option(out, help_switches, "print this help");
    append_exit_statuses(out, command.exit_statuses);
    return out;
}

} // namespace plothost
