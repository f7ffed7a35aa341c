/*
 * Each entry point holds one armed fault in an array indexed by Entry_Point.
 * PrintModuleTest_FailCall arms a fault by name, take_injected_result counts calls down to it, and
 * ClearFaults disarms them all. The last rejection reason is kept in a string whose buffer
 * PrintModuleTest_LastRejection hands out.
 */
#include "test_control.h"

#include "module_export.h"

#include <array>
#include <cstring>

namespace print_module {

namespace {

// The order must match Entry_Point, because both index faults.
constexpr const char* entry_point_names[] = {
    "InitJob", "InitPage", "BandOut", "TerminatePage", "DestroyJob", "ResetJob", "TerminatePageEx",
};
constexpr std::size_t entry_point_count = std::size(entry_point_names);

struct Injected_Fault {
    int calls_left = 0; // 0: none armed
    std::int32_t result = 0;
};

std::array<Injected_Fault, entry_point_count> faults;
std::string last_rejection;

} // namespace

std::optional<std::int32_t> take_injected_result(Entry_Point entry_point) {
    Injected_Fault& fault = faults[static_cast<std::size_t>(entry_point)];
    // The counter moves only while armed. With call_number 2, the first call drops it to 1 and
    // returns nothing; the second drops it to 0 and returns the result, which leaves the fault
    // disarmed.
    if (fault.calls_left == 0 || --fault.calls_left > 0)
        return std::nullopt;
    return fault.result;
}

void note_rejection(std::string_view reason) noexcept {
    // Assigning may throw bad_alloc; the catch keeps the function noexcept.
    try {
        last_rejection = reason;
    } catch (...) {
        last_rejection.clear();
    }
}

void clear_rejection() noexcept {
    last_rejection.clear();
}

} // namespace print_module

using namespace print_module;

PRINT_MODULE_EXPORT int PrintModuleTest_FailCall(const char* entry_point, int call_number,
                                                 std::int32_t result) {
    if (entry_point == nullptr || call_number < 1 || result == 0)
        return 0;
    for (std::size_t i = 0; i < entry_point_count; ++i) {
        if (std::strcmp(entry_point, entry_point_names[i]) == 0) {
            // This replaces any fault armed earlier for the same entry point.
            faults[i] = {call_number, result};
            return 1;
        }
    }
    return 0;
}

PRINT_MODULE_EXPORT void PrintModuleTest_ClearFaults() {
    faults = {};
}

PRINT_MODULE_EXPORT const char* PrintModuleTest_LastRejection() {
    // The pointer stays valid only until last_rejection is next set or cleared.
    return last_rejection.c_str();
}
