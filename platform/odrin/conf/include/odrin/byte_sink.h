// Where plot output goes. The plotter I/O opens a sink for its target (a
// Windows path: the output file or the port) through the process's sink
// provider; by default files are written through the Win32 file calls, and
// a test installs a provider of its own to capture the bytes.
#pragma once

#include "odrin/zt_string.h"

#include <cstdint>
#include <memory>

class ZT_Byte_Sink {
  public:
    virtual ~ZT_Byte_Sink();
    // Returns the number of bytes taken, 0 .. count.
    virtual std::int32_t write(const void* bytes, std::int32_t count) noexcept = 0;
};

class ZT_Sink_Provider {
  public:
    virtual ~ZT_Sink_Provider();
    // Null when the target cannot be opened. `append` keeps what the target
    // holds; otherwise it starts empty.
    virtual std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String& target, bool append) = 0;
};

// The provider in use; never null.
ZT_Sink_Provider& zd_sink_provider() noexcept;
// Installs `provider` (not owned; it must outlive its use), or the file
// provider again for null.
void zd_set_sink_provider(ZT_Sink_Provider* provider) noexcept;
