#include "file_faults.h"

#include "win32/testing.h"

#include <array>
#include <map>
#include <mutex>

namespace win32 {

namespace {

struct CallPlan {
    unsigned long long calls = 0;
    std::map<unsigned long long, FileFault> armed; // by call number
};

struct FaultPlan {
    std::mutex lock;
    std::array<CallPlan, 3> by_call; // indexed by FileCall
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
    if (call_number > 0)
        calls.armed[calls.calls + call_number] = fault;
}

} // namespace

std::optional<FileFault> next_file_fault(FileCall call) {
    std::lock_guard lock(plan().lock);
    CallPlan& calls = plan_of(call);
    const auto entry = calls.armed.find(++calls.calls);
    if (entry == calls.armed.end())
        return std::nullopt;
    const FileFault fault = entry->second;
    calls.armed.erase(entry);
    return fault;
}

void clear_file_faults() {
    std::lock_guard lock(plan().lock);
    for (CallPlan& calls : plan().by_call)
        calls.armed.clear();
}

namespace testing {

void fail_open_at(unsigned call_number, DWORD error) {
    arm(FileCall::open, call_number, {true, error, 0});
}

void short_read_at(unsigned call_number, DWORD max_bytes) {
    arm(FileCall::read, call_number, {false, ERROR_SUCCESS, max_bytes});
}

void fail_write_at(unsigned call_number, DWORD error) {
    arm(FileCall::write, call_number, {true, error, 0});
}

void short_write_at(unsigned call_number, DWORD max_bytes) {
    arm(FileCall::write, call_number, {false, ERROR_SUCCESS, max_bytes});
}

} // namespace testing

} // namespace win32
