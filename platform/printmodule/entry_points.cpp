// The module's exported entry points. Every call is checked, counted for the
// test controls, and answers a result code; nothing escapes as an exception.
#include "module_export.h"
#include "module_location.h"
#include "print_job.h"
#include "printmodule/print_module_interface.h"
#include "record_checks.h"
#include "record_log.h"
#include "rejection.h"
#include "test_control.h"

#include "win32/module.h"

#include <algorithm>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

using namespace print_module;

namespace {

// Handles are the jobs' addresses; an unknown handle is never dereferenced.
std::vector<std::unique_ptr<Print_Job>> jobs;

// Finds a job by comparing the stored addresses with the handle, so the handle itself is never
// dereferenced. An unknown or null handle is rejected with print_module_invalid_handle.
Print_Job& job_of(Print_Job_Handle handle) {
    const auto found = std::find_if(jobs.begin(), jobs.end(),
                                    [handle](const auto& job) { return job.get() == handle; });
    if (found == jobs.end())
        reject(print_module_invalid_handle, "unknown job handle");
    return **found;
}

// Runs one entry point. The previous rejection note is cleared first. An injected result for the
// entry point is answered without running the body at all. Otherwise a Rejection answers its own
// code, bad_alloc answers print_module_memory_write_failed (-4), and anything else answers
// print_module_unidentified_error (-10). A body that returns normally answers print_module_ok.
template <typename Body> std::int32_t answer(Entry_Point entry_point, Body&& body) {
    clear_rejection();
    if (const std::optional<std::int32_t> injected = take_injected_result(entry_point)) {
        note_rejection("injected result");
        return *injected;
    }
    try {
        body();
        return print_module_ok;
    } catch (const Rejection& rejection) {
        note_rejection(rejection.reason);
        return rejection.code;
    } catch (const std::bad_alloc&) {
        note_rejection("out of memory");
        return print_module_memory_write_failed;
    } catch (...) {
        note_rejection("unexpected failure");
        return print_module_unidentified_error;
    }
}

// Part of the module's interface, but not of the call order a page uses.
std::int32_t refuse_outside_call_order(Entry_Point entry_point, Print_Job_Handle job,
                                       const char* name) {
    return answer(entry_point, [&] {
        // The handle is looked up first, so an unknown handle answers print_module_invalid_handle
        // (-5) rather than the call order violation (-2).
        job_of(job);
        reject(print_module_call_order_violation, std::string(name) + " is not supported");
    });
}

} // namespace

PRINT_MODULE_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH)
        remember_own_module(module);
    else if (reason == DLL_PROCESS_DETACH)
        jobs.clear(); // jobs the driver abandoned after a failure
    return TRUE;
}

PRINT_MODULE_EXPORT std::int32_t InitJob(Print_Job_Handle* job, Print_Job_Settings* settings,
                                         Print_Module_Setup* setup) {
    // The handle is nulled before answer runs, so an injected result or any rejection leaves the
    // driver holding null.
    if (job != nullptr)
        *job = nullptr;
    return answer(Entry_Point::init_job, [&] {
        if (job == nullptr)
            reject(print_module_memory_write_failed, "InitJob's handle pointer is null");
        const Job_Parameters parameters = check_job(settings, setup);
        // Capacity is reserved before the job is built, so push_back need not reallocate and the
        // new job is stored as soon as it exists. A reserve that runs out of memory answers -4
        // before any job is made.
        jobs.reserve(jobs.size() + 1);
        jobs.push_back(std::make_unique<Print_Job>(parameters));
        *job = jobs.back().get();
        log_job_records(*settings);
    });
}

PRINT_MODULE_EXPORT std::int32_t InitPage(Print_Job_Handle job, Print_Page_Settings* settings) {
    // The page records are logged only after the job's init_page has returned normally.
    return answer(Entry_Point::init_page, [&] {
        job_of(job).init_page(settings);
        log_page_records(*settings);
    });
}

PRINT_MODULE_EXPORT std::int32_t BandOut(Print_Job_Handle job, Print_Band_Header* header,
                                         Print_Band_Data* data, void* reserved,
                                         Print_Band_Rect* rect, Print_Band_Extra* extra) {
    return answer(Entry_Point::band_out,
                  [&] { job_of(job).band_out(header, data, reserved, rect, extra); });
}

PRINT_MODULE_EXPORT std::int32_t TerminatePage(Print_Job_Handle job) {
    return answer(Entry_Point::terminate_page, [&] { job_of(job).terminate_page(); });
}

// Ends the job in any state; with a page still open the call also reports
// the order violation.
PRINT_MODULE_EXPORT std::int32_t DestroyJob(Print_Job_Handle job) {
    return answer(Entry_Point::destroy_job, [&] {
        Print_Job& destroyed = job_of(job);
        // This is read before the erase, because the erase destroys the job behind the reference.
        // The job is removed even when a page is open, so that call answers -2, and a second
        // DestroyJob with the same handle answers -5.
        const bool page_open = destroyed.page_open();
        std::erase_if(jobs, [&](const auto& held) { return held.get() == &destroyed; });
        if (page_open)
            reject(print_module_call_order_violation, "DestroyJob while a page is open");
    });
}

// Known handles answer -2 here and unknown ones -5, unless a result is injected.
PRINT_MODULE_EXPORT std::int32_t ResetJob(Print_Job_Handle job) {
    return refuse_outside_call_order(Entry_Point::reset_job, job, "ResetJob");
}

PRINT_MODULE_EXPORT std::int32_t TerminatePageEx(Print_Job_Handle job) {
    return refuse_outside_call_order(Entry_Point::terminate_page_ex, job, "TerminatePageEx");
}

// Each exported function must have exactly the interface's pointer type, so a changed signature
// fails to compile.
static_assert(std::is_same_v<decltype(&InitJob), Print_Init_Job>);
static_assert(std::is_same_v<decltype(&InitPage), Print_Init_Page>);
static_assert(std::is_same_v<decltype(&BandOut), Print_Band_Out>);
static_assert(std::is_same_v<decltype(&TerminatePage), Print_Terminate_Page>);
static_assert(std::is_same_v<decltype(&DestroyJob), Print_Destroy_Job>);
static_assert(std::is_same_v<decltype(&ResetJob), Print_Reset_Job>);
static_assert(std::is_same_v<decltype(&TerminatePageEx), Print_Terminate_Page_Ex>);
