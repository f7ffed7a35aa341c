// Message boxes raised by a module, shown to the user on the terminal.
#pragma once

namespace plothost {

// Prints every message box on stderr and answers it with its default button.
void report_message_boxes_on_console();

} // namespace plothost
