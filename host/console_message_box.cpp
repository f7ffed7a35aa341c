/*
 * Installs a message box handler that prints each box's caption and text on stderr and answers
 * with the default button for the box's type.
 */
#include "console_message_box.h"

#include "win32/utf8.h"

#include <windows.h>

#include <cstdio>

namespace plothost {

void report_message_boxes_on_console() {
    win32::set_message_box_handler([](const win32::MessageBoxCall& call) {
        std::fprintf(stderr, "[%s] %s\n", win32::utf16_to_utf8(call.caption).c_str(),
                     win32::utf16_to_utf8(call.text).c_str());
        return win32::default_message_box_answer(call.type);
    });
}

} // namespace plothost
