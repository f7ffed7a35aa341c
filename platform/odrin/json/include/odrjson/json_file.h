// Reading and writing a whole file through the system's file calls, so
// that every reader of the framework's files meets the same rules of
// opening.
#pragma once

#include "win32/types.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace odrjson {

class File_Error : public std::runtime_error {
  public:
    // not_a_file: the path names a FIFO, a device or the like, which is
    // never read (it could hold the reader for ever).
    enum class Fault {
        cannot_open,
        not_a_file,
        too_large,
        cannot_read,
        cannot_create,
        cannot_write
    };

    File_Error(Fault fault, DWORD system_error, const std::string& what, int system_errno = 0)
        : std::runtime_error(what), m_fault(fault), m_system_error(system_error),
          m_system_errno(system_errno) {}

    Fault fault() const noexcept { return m_fault; }
    // The last error of the failed call; 0 for a file too large.
    DWORD system_error() const noexcept { return m_system_error; }
    // The system's text of why the call failed ("Permission denied").
    std::string reason() const;

  private:
    Fault m_fault;
    DWORD m_system_error;
    int m_system_errno; // the errno behind m_system_error, or 0
};

// The bytes of the file at `path` (Windows form, terminated), at most
// `largest` of them. File_Error when it cannot be opened or read whole,
// or is larger.
std::string read_file(const WCHAR* path, std::size_t largest);
// Replaces the file at `path` by `bytes` (at most 4 GiB - 1). File_Error
// when it cannot be created or written whole.
void write_file(const WCHAR* path, std::string_view bytes);

} // namespace odrjson
