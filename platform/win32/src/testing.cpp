/*
 * Test helpers for the platform's seams. reset puts each seam back to its default. killed_in_child
 * runs work in a forked child and reports whether SIGKILL ended it. MessageBoxRecorder swaps in a
 * handler on construction and restores the displaced handler on destruction, so nested recorders
 * must be destroyed in reverse order.
 */
#include "win32/testing.h"

#include "file_faults.h"
#include "temp_path.h"

#include <cerrno>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace win32::testing {

void reset() {
    set_host_executable_path({});
    clear_file_faults();
    set_ansi_code_page(0);
    set_user_name(std::nullopt);
    set_computer_name(std::nullopt);
    set_os_version(std::nullopt);
    fail_version_call(false);
    forget_temp_path();
}

bool killed_in_child(const std::function<void()>& work) {
    const pid_t child = fork();
    if (child == 0) {
        work();
        _exit(0);
    }
    if (child < 0)
        return false;
    int status = 0;
    pid_t waited = -1;
    do
        waited = waitpid(child, &status, 0);
    while (waited < 0 && errno == EINTR);
    if (waited != child)
        return false;
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

MessageBoxRecorder::MessageBoxRecorder(int answer)
    : previous_(set_message_box_handler([this, answer](const MessageBoxCall& call) {
          calls_.push_back(call);
          // A zero answer falls back to the default answer for the box's type.
          return answer != 0 ? answer : default_message_box_answer(call.type);
      })) {}

MessageBoxRecorder::~MessageBoxRecorder() {
    set_message_box_handler(std::move(previous_));
}

} // namespace win32::testing
