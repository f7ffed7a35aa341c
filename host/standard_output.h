// Standard output as a destination of binary data (pages, a PNG): "-"
// names it where a file is expected.
#pragma once

#include <csignal>
#include <cstddef>
#include <string>
#include <unistd.h>

namespace plothost {

inline constexpr const char* standard_output_name = "-";
// How messages name it.
inline constexpr const char* standard_output_text = "standard output";

inline bool names_standard_output(const std::string& path) noexcept {
    return path == standard_output_name;
}

// File_Error when standard output is a terminal, which binary data would
// only garble; `what` says what was to go there ("the pages").
void check_standard_output_takes(const std::string& what);

// Writes all of `bytes` to `descriptor` unless a write fails; returns the
// number written, errno telling why it is fewer.
std::size_t write_all(int descriptor, const void* bytes, std::size_t count) noexcept;

inline std::size_t write_standard_output(const void* bytes, std::size_t count) noexcept {
    return write_all(STDOUT_FILENO, bytes, count);
}

// While it lives, a reader that went away makes writes fail (EPIPE), for
// the host to report, instead of ending the process.
class Broken_Pipe_Fails_Writes {
  public:
    Broken_Pipe_Fails_Writes() noexcept : m_previous(std::signal(SIGPIPE, SIG_IGN)) {}
    ~Broken_Pipe_Fails_Writes() { std::signal(SIGPIPE, m_previous); }
    Broken_Pipe_Fails_Writes(const Broken_Pipe_Fails_Writes&) = delete;
    Broken_Pipe_Fails_Writes& operator=(const Broken_Pipe_Fails_Writes&) = delete;

  private:
    void (*m_previous)(int);
};

} // namespace plothost
