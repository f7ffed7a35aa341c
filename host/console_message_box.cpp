#include "console_message_box.h"

#include "text.h"

#include <windows.h>

#include <cstdio>

namespace plothost {

void report_message_boxes_on_console() {
    win32::set_message_box_handler([](const win32::MessageBoxCall& call) {
        std::fprintf(stderr, "[%s] %s\n", narrow(call.caption).c_str(), narrow(call.text).c_str());
        return win32::default_message_box_answer(call.type);
    });
}

} // namespace plothost
