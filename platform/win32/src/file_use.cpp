/*
 * Keeps one process-wide listener for file uses and calls it from report_file_use with the host
 * path and the module that holds the caller's address.
 */
#include "win32/file_use.h"

#include "errno_map.h"
#include "file_use_report.h"
#include "module_table.h"
#include "win32/error_text.h"
#include "win32/host_path.h"

#include <mutex>

namespace win32 {

namespace {

struct Listening {
    std::mutex lock;
    FileUseListener listener;
};

// Never destroyed: file calls made while the process exits still find it.
Listening& listening() {
    static Listening* const instance = new Listening;
    return *instance;
}

} // namespace

// Returns the previous listener; setting an empty one turns reporting off.
FileUseListener set_file_use_listener(FileUseListener listener) {
    std::lock_guard lock(listening().lock);
    std::swap(listening().listener, listener);
    return listener;
}

void report_file_use(std::u16string_view windows_path, const void* caller) {
    FileUseListener listener;
    {
        std::lock_guard lock(listening().lock);
        listener = listening().listener;
    }
    // The listener runs outside the lock so it may set a listener itself. The last error and errno
    // are restored after it, so the reporting API call keeps its own result.
    if (!listener)
        return;
    const DWORD error = GetLastError();
    const int error_number = last_errno();
    listener(FileUse{to_host_path(windows_path), module_holding(caller)});
    set_last_error_from(error, error_number);
}

} // namespace win32
