// Work done in a child process that keeps what it opened until the holder
// goes: the share modes of another process's opens, for the tests.
#pragma once

#include <cerrno>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace win32_test {

class ChildProcess {
  public:
    // Runs `work` in a child, which then waits; succeeded() is its answer.
    explicit ChildProcess(const std::function<bool()>& work) {
        int ready[2] = {-1, -1};
        int release[2] = {-1, -1};
        if (pipe(ready) != 0)
            return;
        if (pipe(release) != 0) {
            close(ready[0]);
            close(ready[1]);
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready[0]);
            close(release[1]);
            const char answer = work() ? 1 : 0;
            char ignored = 0;
            // Until the holder closes its end.
            if (write(ready[1], &answer, 1) == 1)
                while (read(release[0], &ignored, 1) < 0 && errno == EINTR) {
                }
            _exit(0);
        }
        close(ready[1]);
        close(release[0]);
        release_ = release[1];
        char answer = 0;
        succeeded_ = pid_ > 0 && read(ready[0], &answer, 1) == 1 && answer == 1;
        close(ready[0]);
    }
    // Lets the child end, and waits for it.
    ~ChildProcess() {
        if (release_ >= 0)
            close(release_);
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool succeeded() const { return succeeded_; }

  private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool succeeded_ = false;
};

} // namespace win32_test
