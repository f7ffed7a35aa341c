/*
 * Refuses a terminal as standard output before binary data goes there, and writes a whole buffer
 * to a descriptor across short writes.
 */
#include "standard_output.h"

#include "host_error.h"

#include <cerrno>
#include <unistd.h>

namespace plothost {

void check_standard_output_takes(const std::string& what) {
    if (::isatty(STDOUT_FILENO) == 1)
        throw File_Error(standard_output_text, "will not write " + what + " to it",
                         "it is a terminal (redirect it to a file or pipe it to a program)");
}

std::size_t write_all(int descriptor, const void* bytes, std::size_t count) noexcept {
    std::size_t done = 0;
    // An interrupted write is retried and a short one continues where it stopped; an error or a
    // zero-byte write ends the loop with the count so far.
    while (done < count) {
        const ssize_t put =
            ::write(descriptor, static_cast<const char*>(bytes) + done, count - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put <= 0)
            break;
        done += static_cast<std::size_t>(put);
    }
    return done;
}

} // namespace plothost
