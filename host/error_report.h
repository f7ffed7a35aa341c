// Errors of the driver and the framework, told to the user on stderr.
#pragma once

#include "odrin/error_handler.h"
#include "odrin/exception.h"

namespace plothost {

// The record's code with its headline (the string of that code in the
// module the record names), function name, detail and trace.
void print_error_record(const ZT_Exception& error);
// What was reported to the handler and not thrown.
void print_error_reports(const ZT_Error_Handler& handler);

} // namespace plothost
