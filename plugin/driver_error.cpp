/*
 * Implements the throwers of Driver_Error_Source: each builds a ZT_Error or ZT_Severe_Error
 * carrying the resource library handle and the source's revision text, the message forms first
 * loading their detail from the string table. raise_current_exception rethrows the exception in
 * flight and sorts it: framework records leave unchanged, bad_alloc becomes a memory record, and
 * anything else becomes a record of the given code.
 */
#include "driver_error.h"

#include "mfcdll1_app.h"

#include "odrin/exception.h"
#include "win32/resource.h"
#include "win32/utf8.h"

#include <exception>
#include <new>
#include <string>

namespace {

constexpr int message_capacity = 4096;

// The resource library's message `message_id`; empty when it cannot be loaded.
struct Message_Text {
    explicit Message_Text(UINT message_id) noexcept {
        // LoadStringW answers 0 when the string is missing or the resource handle is null.
        if (LoadStringW(get_resource_instance(), message_id, text, message_capacity) <= 0)
            text[0] = u'\0';
    }
    WCHAR text[message_capacity] = {};
};

// The text of an exception that is no error record, cut to a detail's
// length; empty when even that cannot be had.
std::u16string exception_text(const std::exception& error) noexcept {
    try {
        // what() is cut to detail_capacity - 1 bytes before conversion; any throw during
        // conversion gives an empty text.
        return win32::utf8_to_utf16(
            std::string_view(error.what()).substr(0, ZT_Exception::detail_capacity - 1));
    } catch (...) {
        return {};
    }
}

} // namespace

void Driver_Error_Source::raise(driver_error_codes code, const WCHAR* function_name,
                                const WCHAR* detail) const {
    throw ZT_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_severe(driver_error_codes code, const WCHAR* function_name,
                                       const WCHAR* detail) const {
    throw ZT_Severe_Error(get_resource_instance(), code, function_name, detail, m_revision);
}

void Driver_Error_Source::raise_message(driver_error_codes code, const WCHAR* function_name,
                                        UINT message_id) const {
    // The Message_Text temporary lives to the end of the full expression, so its text is valid
    // while raise builds the record.
    raise(code, function_name, Message_Text(message_id).text);
}

void Driver_Error_Source::raise_severe_message(driver_error_codes code, const WCHAR* function_name,
                                               UINT message_id) const {
    raise_severe(code, function_name, Message_Text(message_id).text);
}

void Driver_Error_Source::raise_by_code(driver_error_codes code, const WCHAR* function_name,
                                        const WCHAR* detail) const {
    // raise_severe never returns, so code 102 never reaches the plain raise.
    if (code == driver_error_device_init)
        raise_severe(code, function_name, detail);
    raise(code, function_name, detail);
}

void Driver_Error_Source::raise_current_exception(driver_error_codes code,
                                                  const WCHAR* function_name) const {
    try {
        // Must run inside a catch handler; with no exception in flight, throw calls
        // std::terminate.
        throw;
    } catch (const ZT_Exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        // Uses code 100 whatever code was asked for.
        raise(driver_error_memory, function_name, u"out of memory");
    } catch (const std::exception& error) {
        // Comes after bad_alloc, which also derives from std::exception and would otherwise be
        // caught here.
        raise_by_code(code, function_name, exception_text(error).c_str());
    } catch (...) {
        raise_by_code(code, function_name, u"unknown exception");
    }
}
