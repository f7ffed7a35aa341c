// Test seam of the plot output: a sink provider that keeps every target's
// bytes in memory, and can refuse to open or take fewer bytes than offered.
// Not for production code.
#pragma once

#include "odrin/byte_sink.h"
#include "odrin/zt_string.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace odrin::output_testing {

class Memory_Sink_Provider : public ZT_Sink_Provider {
  public:
    // Installs itself as the process's provider; the destructor installs
    // the file provider again. Sinks it opened must be closed before it goes.
    Memory_Sink_Provider();
    ~Memory_Sink_Provider() override;
    Memory_Sink_Provider(const Memory_Sink_Provider&) = delete;
    Memory_Sink_Provider& operator=(const Memory_Sink_Provider&) = delete;

    std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String& target, bool append) override;

    // Opens of a target fail while it is refused.
    void refuse_target(const ZT_String& target) { m_refused.push_back(target); }
    // Every write from now on takes at most `max_bytes` bytes; a negative
    // value takes everything again.
    void limit_writes(std::int32_t max_bytes) noexcept { m_write_limit = max_bytes; }

    // Bytes each target holds.
    std::string bytes_of(const ZT_String& target) const;
    // Every successful open, in order, with its append flag.
    struct Open_Call {
        ZT_String target;
        bool append;
    };
    const std::vector<Open_Call>& open_calls() const noexcept { return m_opens; }

  private:
    class Sink;
    std::map<ZT_String, std::string> m_targets;
    std::vector<ZT_String> m_refused;
    std::vector<Open_Call> m_opens;
    std::int32_t m_write_limit = -1;
};

} // namespace odrin::output_testing
