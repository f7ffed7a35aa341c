// What an edit changed in a stored plotter configuration, one line per
// value: "KEY: OLD -> NEW", with the text of the list entry that gave the
// new value where one list alone can have given it.
#pragma once

#include "list_choices.h"

#include "odrin/stored_configuration.h"

#include <string>
#include <vector>

namespace plothost {

// Media and resolution-colour-memory values first, then the custom items
// in the order of `after`; an item only one side holds shows "(none)" on
// the other. A number item whose change is the move of one list, and no
// other item's, gets that entry's text ("0 -> 2 (Coated Bright Sheet)"),
// colours in hexadecimal ("0x000000 -> 0xFF0000 (Blue)").
std::vector<std::string> configuration_changes(const ZT_Stored_Plotter_Configuration& before,
                                               const ZT_Stored_Plotter_Configuration& after,
                                               const std::vector<List_Move>& moves = {});

} // namespace plothost
