// Filling and throwing the driver's error records. Each source file keeps
// one Driver_Error_Source with its revision text; every record carries the
// resource library's handle, the code, the function name (with its ANSI
// copy), the detail and that revision text.
//     constexpr Driver_Error_Source errors{u"$Workfile: thing $ $Revision: 1 $"};
//     errors.raise(driver_error_memory, u"Thing::Thing", u"pPart");
#pragma once

#include "driver_error_codes.h"

#include "win32/types.h"

class Driver_Error_Source {
  public:
    explicit constexpr Driver_Error_Source(const WCHAR* revision) noexcept : m_revision(revision) {}

    // Throw a ZT_Error or a ZT_Severe_Error. The function name must be a
    // static text; the detail is copied (cut to 259 characters).
    [[noreturn]] void raise(driver_error_codes code, const WCHAR* function_name,
                            const WCHAR* detail) const;
    [[noreturn]] void raise_severe(driver_error_codes code, const WCHAR* function_name,
                                   const WCHAR* detail) const;
    // An error or a severe error whose detail is the resource library's
    // message `message_id` (empty when the text cannot be loaded).
    [[noreturn]] void raise_message(driver_error_codes code, const WCHAR* function_name,
                                    UINT message_id) const;
    [[noreturn]] void raise_severe_message(driver_error_codes code, const WCHAR* function_name,
                                           UINT message_id) const;

    // The last catch of an entry point that the framework, the host or the
    // print module calls, run in its handler (catch (...)): the framework's
    // error records leave as they are; any other exception becomes a record
    // of this source, code 100 when memory ran short, else `code` (102 as
    // a severe error), with the exception's text as the detail. So only
    // error records ever reach the caller.
    //     void Thing::run() try { ... } catch (...) {
    //         errors.raise_current_exception(driver_error_device_init, u"Thing::run");
    //     }
    [[noreturn]] void raise_current_exception(driver_error_codes code,
                                              const WCHAR* function_name) const;

  private:
    // A severe error for code 102, else an error.
    [[noreturn]] void raise_by_code(driver_error_codes code, const WCHAR* function_name,
                                    const WCHAR* detail) const;

    const WCHAR* m_revision;
};
