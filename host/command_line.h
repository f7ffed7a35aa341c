// The commands of plothost, and how a command line becomes each command's
// options.
#pragma once

#include "command_table.h"
#include "configure_command.h"
#include "plot_command.h"
#include "preview_command.h"

#include <span>
#include <string>

namespace plothost {

std::span<const Command> plothost_commands();

inline constexpr int usage_error_status = 2;
// A failure no command handled: a fault of the host or of the driver.
inline constexpr int internal_error_status = 3;

// The program's usage, with every exit status it gives.
std::string plothost_usage();

// Each throws Usage_Error when the arguments do not fit the command.
Plot_Options plot_options(const Command_Arguments& arguments, bool with_output);
Configure_Options configure_options(const Command_Arguments& arguments);
Preview_Options preview_options(const Command_Arguments& arguments);

} // namespace plothost
