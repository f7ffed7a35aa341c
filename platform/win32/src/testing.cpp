#include "win32/testing.h"

#include "file_faults.h"

namespace win32::testing {

void reset() {
    set_host_executable_path({});
    clear_file_faults();
    set_ansi_code_page(0);
    set_user_name(std::nullopt);
    set_computer_name(std::nullopt);
    set_os_version(std::nullopt);
    fail_version_call(false);
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : previous_(set_message_box_handler([this, answer](const MessageBoxCall& call) {
          calls_.push_back(call);
          return answer != 0 ? answer : default_message_box_answer(call.type);
      })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    set_message_box_handler(std::move(previous_));
}

} // namespace win32::testing
