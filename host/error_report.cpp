/*
 * Writes the driver's and the framework's errors to stderr. A thrown record becomes one headline
 * line followed by its trace, and each report the handler kept without throwing becomes one line.
 * The headline is read as a string resource of the module the record names, so that module must
 * still be loaded while printing.
 */
#include "error_report.h"

#include "win32/utf8.h"

#include <windows.h>

#include <cstdio>

namespace plothost {

void print_error_record(const ZT_Exception& error) {
    // The buffer starts zeroed, so when there is no module or LoadStringW finds no string for the
    // code, headline[0] stays zero and both the ", " and the headline print empty: "plothost:
    // error N in FUNC: DETAIL".
    WCHAR headline[256] = {};
    if (error.get_module_handle() != nullptr)
        LoadStringW(error.get_module_handle(), static_cast<UINT>(error.get_code()), headline, 256);
    // A record without a module is the framework's own.
    std::fprintf(stderr, "plothost: %s %d%s%s in %s: %s\n",
                 error.get_module_handle() != nullptr ? "the driver reported error" : "error",
                 error.get_code(), headline[0] != u'\0' ? ", " : "",
                 win32::utf16_to_utf8(headline).c_str(),
                 win32::utf16_to_utf8(error.get_function_name()).c_str(),
                 win32::utf16_to_utf8(error.get_detail()).c_str());
    // Trace entries follow the headline line in index order, one indented "from" line each.
    for (int i = 0; i < error.get_trace_count(); ++i)
        std::fprintf(stderr, "  from %s\n", win32::utf16_to_utf8(error.get_trace(i)).c_str());
}

void print_error_reports(const ZT_Error_Handler& handler) {
    for (const ZT_Error_Handler::Report& report : handler.get_reports())
        std::fprintf(stderr, "plothost: reported error %d in %s: %s\n", report.code,
                     win32::utf16_to_utf8(report.function_name.view()).c_str(),
                     win32::utf16_to_utf8(report.detail.view()).c_str());
}

} // namespace plothost
