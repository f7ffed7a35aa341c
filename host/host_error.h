// The host's own failures, told as "plothost: TEXT" with exit status 1.
#pragma once

#include <stdexcept>
#include <string>

namespace plothost {

// A failure of the host's own (module, export, memory); the text says what.
class Host_Error : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file the host cannot use, in one form everywhere:
// "FILE: WHAT FAILED: REASON", the reason the system's where it has one
// ("No such file or directory").
class File_Error : public Host_Error {
  public:
    File_Error(const std::string& file, const std::string& what_failed, const std::string& reason)
        : Host_Error(file + ": " + what_failed + ": " + reason) {}
};

// File_Error with the reason of the calling thread's last system error.
File_Error last_error_of(const std::string& file, const std::string& what_failed);

// The system's text for an errno value.
std::string errno_reason(int errno_value);

// "plothost: TEXT" on stderr.
void print_host_error(const Host_Error& error);

} // namespace plothost
