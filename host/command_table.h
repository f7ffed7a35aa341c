// The commands of plothost and their options, as one table: parsing, the
// usage and each command's help all come from it.
#pragma once

#include <cstddef>
#include <limits>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plothost {

// Every option takes a value: "--name VALUE" or "--name=VALUE".
struct Option {
    std::string_view name;       // "--output"
    std::string_view value_name; // "FILE"
    std::string_view help;       // empty: accepted, not listed (for tests)
};

// What the command line gives a command.
struct Command_Arguments {
    std::vector<std::string> operands;
    // In the order given; the names are those of the table.
    std::vector<std::pair<std::string_view, std::string>> options;
};

// A command line that does not fit the command; the text says why.
class Usage_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::size_t any_number = std::numeric_limits<std::size_t>::max();

// An exit status of the program, as its help lists it.
struct Exit_Status {
    int status;
    std::string_view meaning; // "usage error"
};

struct Command {
    std::string_view name;
    std::string_view synopsis; // what follows the name in the usage
    std::string_view summary;  // one sentence, for the list of commands
    std::string_view details;  // the command's help, one paragraph per line
    std::span<const Option> options;
    std::size_t most_operands;
    // Throws Usage_Error for a command line that does not fit.
    int (*run)(const Command_Arguments& arguments);
    // What its exit statuses mean, where its help lists them.
    std::span<const Exit_Status> exit_statuses = {};
};

// The command of that name; null when there is none.
const Command* find_command(std::span<const Command> commands, std::string_view name);

// True when the arguments ask for the command's help (-h or --help before
// a "--"), whatever else they hold.
bool asks_for_help(std::span<const std::string> arguments);

// The arguments after the command's name. Usage_Error for an unknown
// option, an option without a value or one operand too many.
Command_Arguments parse_arguments(const Command& command, std::span<const std::string> arguments);

// Within 80 columns.
std::string program_usage(std::span<const Command> commands,
                          std::span<const Exit_Status> exit_statuses);
std::string command_help(const Command& command);

} // namespace plothost
