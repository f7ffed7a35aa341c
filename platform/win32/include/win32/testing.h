// Seams for tests: they replace what the machine would answer and inject
// faults. Not for production code.
#pragma once

#include "win32/msgbox.h"
#include "win32/types.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace win32::testing {

// The host executable's path in Windows form (what GetModuleFileNameW(NULL)
// answers and where bare module names are searched first); empty restores
// the real one.
void set_host_executable_path(std::u16string windows_path);

// What dlopen said about the last module that failed to load.
std::string last_load_error();

// Makes the call_number-th CreateFileW from now (1 = the next) fail with the
// given error, opening nothing.
void fail_open_at(unsigned call_number, DWORD error = ERROR_ACCESS_DENIED);
// Makes the call_number-th ReadFile from now read at most max_bytes bytes and
// report success with that count.
void short_read_at(unsigned call_number, DWORD max_bytes);

// Makes the call_number-th WriteFile from now (1 = the next) write
// bytes_before bytes, then fail with the given error (a disk that fills up).
void fail_write_at(unsigned call_number, DWORD error = ERROR_DISK_FULL, DWORD bytes_before = 0);
// Makes the call_number-th WriteFile from now write only max_bytes bytes and
// report success with that count.
void short_write_at(unsigned call_number, DWORD max_bytes);
// Makes the call_number-th MoveFileExW from now fail with the given error,
// moving nothing.
void fail_move_at(unsigned call_number, DWORD error = ERROR_ACCESS_DENIED);
// Makes the folder sync of the call_number-th MoveFileExW with
// MOVEFILE_WRITE_THROUGH from now fail with the given error, after the move.
void fail_folder_sync_at(unsigned call_number, DWORD error = ERROR_ACCESS_DENIED);

// Kills the process (SIGKILL, nothing cleaned up) at the call_number-th call
// of that step from now: a WriteFile after writing bytes_before bytes, a
// MoveFileExW or a CloseHandle before it does anything.
enum class FileStep { write, rename, close };
void kill_at(FileStep step, unsigned call_number, DWORD bytes_before = 0);
// Runs `work` in a child process and waits for it: true when an armed kill
// ended it, false when it ran to its end.
bool killed_in_child(const std::function<void()>& work);

// The ANSI code page (CP_ACP); 0 restores 1252.
void set_ansi_code_page(UINT code_page);

// Names and version the system reports; nullopt restores the machine's
// names and the version 6.2.9200.
struct OsVersion {
    DWORD major;
    DWORD minor;
    DWORD build;
};
void set_user_name(std::optional<std::u16string> name);
void set_computer_name(std::optional<std::u16string> name);
void set_os_version(std::optional<OsVersion> version);
// While on, GetVersionExW fails with ERROR_GEN_FAILURE, filling nothing.
void fail_version_call(bool fail);

// Puts every seam above back to the machine's answers and clears pending
// faults; the next GetTempPathW decides the temporary folder again.
void reset();

// Records every message box while it lives and answers each with `answer`
// (0: the box's default button); restores the previous answerer at the end.
class MessageBoxRecorder {
  public:
    explicit MessageBoxRecorder(int answer = 0);
    ~MessageBoxRecorder();
    MessageBoxRecorder(const MessageBoxRecorder&) = delete;
    MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

    const std::vector<MessageBoxCall>& calls() const { return calls_; }

  private:
    std::vector<MessageBoxCall> calls_;
    MessageBoxHandler previous_;
};

} // namespace win32::testing
