// Any arguments (NUL-separated bytes) to each command of the plot host.
// Parsing and the commands' options either give the options or a usage
// error; anything else escaping is a finding.
#include "command_line.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            arguments.emplace_back();
        else
            arguments.back() += static_cast<char>(data[i]);
    }
    for (const plothost::Command& command : plothost::plothost_commands()) {
        try {
            if (plothost::asks_for_help(arguments)) {
                plothost::command_help(command);
                continue;
            }
            const plothost::Command_Arguments parsed =
                plothost::parse_arguments(command, arguments);
            if (command.name == "plot" || command.name == "check")
                plothost::plot_options(parsed, command.name == "plot");
            else if (command.name == "configure")
                plothost::configure_options(parsed);
            else if (command.name == "preview")
                plothost::preview_options(parsed);
        } catch (const plothost::Usage_Error&) {
        }
    }
    return 0;
}
