/*
 * A handler keeps a record of each reported exception's code, severity, function name and detail;
 * zd_report_error skips a null handler and swallows whatever reporting throws, so its noexcept
 * holds.
 */
#include "odrin/error_handler.h"

ZT_Error_Handler::~ZT_Error_Handler() = default;

void ZT_Error_Handler::report_error(const ZT_Exception& error) {
    m_reports.push_back(
        {error.get_code(), error.get_severity(), error.get_function_name(), error.get_detail()});
}

void zd_report_error(const ZT_Smart_Pointer<ZT_Error_Handler>& handler,
                     const ZT_Exception& error) noexcept {
    if (!handler)
        return;
    try {
        handler->report_error(error);
    } catch (...) {
    }
}
