// plothost --version: the host's version and the installed driver's, read
// from the driver's version record.
#pragma once

namespace plothost {

// 1 when the driver's version record cannot be read.
int print_versions();

} // namespace plothost
