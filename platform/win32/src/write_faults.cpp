/*
 * Schedules WriteFile faults by call number. arm records a fault against a call count measured
 * from now. next_write_fault advances that shared counter once per call and hands out, then
 * forgets, the fault armed for that call. One mutex guards both the counter and the map.
 */
#include "write_faults.h"

#include "win32/testing.h"

#include <map>
#include <mutex>

namespace win32 {

namespace {

struct FaultPlan {
    std::mutex lock;
    unsigned long long calls = 0;
    std::map<unsigned long long, WriteFault> armed; // by call number
};

FaultPlan& plan() {
    static FaultPlan instance;
    return instance;
}

void arm(unsigned call_number, WriteFault fault) {
    std::lock_guard lock(plan().lock);
    // Numbers count from the next call, so 1 arms the very next WriteFile; 0 arms nothing, and
    // arming the same call again replaces the earlier fault.
    if (call_number > 0)
        plan().armed[plan().calls + call_number] = fault;
}

} // namespace

std::optional<WriteFault> next_write_fault() {
    std::lock_guard lock(plan().lock);
    const auto entry = plan().armed.find(++plan().calls);
    if (entry == plan().armed.end())
        return std::nullopt;
    const WriteFault fault = entry->second;
    plan().armed.erase(entry);
    return fault;
}

void clear_write_faults() {
    std::lock_guard lock(plan().lock);
    plan().armed.clear();
}

namespace testing {

void fail_write_at(unsigned call_number, DWORD error) {
    arm(call_number, {true, error, 0});
}

void short_write_at(unsigned call_number, DWORD max_bytes) {
    arm(call_number, {false, ERROR_SUCCESS, max_bytes});
}

} // namespace testing

} // namespace win32
