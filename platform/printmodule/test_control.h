// Test controls of the module: results injected at a chosen call, and the
// reason of the last refused call. Exported as plain C functions:
//
//   int PrintModuleTest_FailCall(const char* entry_point, int call_number, int32_t result)
//       The call_number-th call (1 = the next) of the named entry point
//       ("InitJob", ..., "TerminatePageEx") answers `result` without doing
//       anything; InitJob then leaves the handle null. One armed fault per
//       entry point; arming again replaces it. Returns 1, or 0 for an unknown
//       name, a call number below 1 or a result of 0.
//   void PrintModuleTest_ClearFaults()
//   const char* PrintModuleTest_LastRejection()
//       Why the last entry-point call was refused; empty after a call that
//       succeeded. Valid until the next call.
// The records the module accepted can also be logged to a file named by the
// environment (record_log.h), for a module loaded in another process.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace print_module {

enum class Entry_Point {
    init_job,
    init_page,
    band_out,
    terminate_page,
    destroy_job,
    reset_job,
    terminate_page_ex,
};

// Counts the call; the injected result when this is the armed call.
std::optional<std::int32_t> take_injected_result(Entry_Point entry_point);

// Never throws: a reason that cannot be stored is left empty.
void note_rejection(std::string_view reason) noexcept;
void clear_rejection() noexcept;

} // namespace print_module
