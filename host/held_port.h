// The printer port of a plot, held by it from before its first page to its
// end, as a printer port is opened exclusively: a second plot to the same
// port is refused at once, and nothing of the first one's job is lost.
#pragma once

#include "run_lock.h"
#include "unique_descriptor.h"

#include <optional>
#include <string>

namespace plothost {

inline constexpr int port_wait_seconds = 5;

class Held_Port {
  public:
    // A port file is held through a lock file beside it (the file itself is
    // replaced at every page kept). A device node or a FIFO is opened as it
    // is, for writing, and held by a lock on it; a FIFO is waited for a
    // reader for `port_wait_seconds`, never for ever. Host_Error naming the
    // port, and the holding process where the system can tell, when another
    // plot holds it; File_Error when it cannot be opened or locked.
    Held_Port(const std::string& path, bool is_device);

    // The open device; -1 for a port file.
    int device() const noexcept { return m_device.get(); }

  private:
    std::optional<Run_Lock> m_file_lock;
    Unique_Descriptor m_device;
};

} // namespace plothost
