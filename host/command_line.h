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

// The program's usage, with every exit status it gives.
std::string plothost_usage();

// Each throws Usage_Error when the arguments do not fit the command.
Plot_Options plot_options(const Command_Arguments& arguments, bool with_output);
Configure_Options configure_options(const Command_Arguments& arguments);
Preview_Options preview_options(const Command_Arguments& arguments);

} // namespace plothost
