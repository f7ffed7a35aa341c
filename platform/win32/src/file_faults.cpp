/*
 * Holds the faults that tests arm for coming file calls. For each FileCall kind there is a counter
 * of calls made and a map from a future call number to its fault, all behind one mutex. The
 * testing functions arm entries relative to the current count, and next_file_fault counts each
 * call and hands out and removes the fault armed for it. clear_file_faults drops what is armed
 * while the counters keep running.
 */
#include "file_faults.h"

#include "win32/testing.h"

#include <array>
#include <map>
#include <mutex>
#include <signal.h>

namespace win32 {

namespace {

struct CallPlan {
    unsigned long long calls = 0;
    std::map<unsigned long long, FileFault> armed; // by call number
};

struct FaultPlan {
    std::mutex lock;
    std::array<CallPlan, static_cast<std::size_t>(FileCall::count)> by_call;
};

FaultPlan& plan() {
    static FaultPlan instance;
    return instance;
}

CallPlan& plan_of(FileCall call) {
    return plan().by_call[static_cast<std::size_t>(call)];
}

void arm(FileCall call, unsigned call_number, FileFault fault) {
    std::lock_guard lock(plan().lock);
    CallPlan& calls = plan_of(call);
    // call_number counts from the next call: after 3 writes, 1 arms the 4th. A call_number of 0
    // arms nothing, and a second fault for the same call replaces the first.
    if (call_number > 0)
        calls.armed[calls.calls + call_number] = fault;
}

} // namespace

std::optional<FileFault> next_file_fault(FileCall call) {
    std::lock_guard lock(plan().lock);
    CallPlan& calls = plan_of(call);
    // Every call is counted, armed or not, so numbers armed earlier still hit the intended call.
    const auto entry = calls.armed.find(++calls.calls);
    if (entry == calls.armed.end())
        return std::nullopt;
    const FileFault fault = entry->second;
    calls.armed.erase(entry);
    return fault;
}

void kill_if_asked(const FileFault& fault) {
    if (fault.kills)
        raise(SIGKILL);
}

void clear_file_faults() {
    std::lock_guard lock(plan().lock);
    for (CallPlan& calls : plan().by_call)
        calls.armed.clear();
}

namespace testing {

void fail_open_at(unsigned call_number, DWORD error) {
    arm(FileCall::open, call_number, {0, true, error, false});
}

void short_read_at(unsigned call_number, DWORD max_bytes) {
    arm(FileCall::read, call_number, {max_bytes, false, ERROR_SUCCESS, false});
}

void fail_write_at(unsigned call_number, DWORD error, DWORD bytes_before) {
    arm(FileCall::write, call_number, {bytes_before, true, error, false});
}

void short_write_at(unsigned call_number, DWORD max_bytes) {
    arm(FileCall::write, call_number, {max_bytes, false, ERROR_SUCCESS, false});
}

void fail_move_at(unsigned call_number, DWORD error) {
    arm(FileCall::rename, call_number, {0, true, error, false});
}

void fail_folder_sync_at(unsigned call_number, DWORD error) {
    arm(FileCall::folder_sync, call_number, {0, true, error, false});
}

void kill_at(FileStep step, unsigned call_number, DWORD bytes_before) {
    // Any step other than write or rename kills at close.
    const FileCall call = step == FileStep::write    ? FileCall::write
                          : step == FileStep::rename ? FileCall::rename
                                                     : FileCall::close;
    arm(call, call_number, {bytes_before, false, ERROR_SUCCESS, true});
}

} // namespace testing

} // namespace win32
