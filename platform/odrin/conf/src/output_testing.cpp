// In-memory plot output for tests.
#include "odrin/output_testing.h"

#include <algorithm>

namespace odrin::output_testing {

// Captures plot output in memory for tests. While a Memory_Sink_Provider exists, it is the
// provider installed through zd_set_sink_provider. Each open_sink records the target and append
// flag and hands out a Sink that appends to the string kept for that target. Targets listed in
// m_refused get no sink, and a non-negative m_write_limit caps how many bytes one write accepts,
// so short writes can be tested.
class Memory_Sink_Provider::Sink final : public ZT_Byte_Sink {
  public:
    Sink(const Memory_Sink_Provider& provider, std::string& bytes) noexcept
        : m_provider(provider), m_bytes(bytes) {}

    std::int32_t write(const void* bytes, std::int32_t count) noexcept override {
        if (count <= 0)
            return 0;
        std::int32_t taken = count;
        // With a limit of 4, a write of 10 bytes appends 4 bytes and returns 4.
        if (m_provider.m_write_limit >= 0)
            taken = std::min(taken, m_provider.m_write_limit);
        try {
            m_bytes.append(static_cast<const char*>(bytes), static_cast<std::size_t>(taken));
        } catch (...) {
            // A failed append reports zero bytes taken, so no exception leaves the noexcept write.
            return 0;
        }
        return taken;
    }

  private:
    const Memory_Sink_Provider& m_provider;
    std::string& m_bytes;
};

Memory_Sink_Provider::Memory_Sink_Provider() {
    zd_set_sink_provider(this);
}

Memory_Sink_Provider::~Memory_Sink_Provider() {
    zd_set_sink_provider(nullptr);
}

std::unique_ptr<ZT_Byte_Sink> Memory_Sink_Provider::open_sink(const ZT_String& target,
                                                              bool append) {
    if (std::ranges::find(m_refused, target) != m_refused.end())
        return nullptr;
    std::string& bytes = m_targets[target];
    if (!append)
        bytes.clear();
    m_opens.push_back({target, append});
    return std::make_unique<Sink>(*this, bytes);
}

std::string Memory_Sink_Provider::bytes_of(const ZT_String& target) const {
    const auto found = m_targets.find(target);
    return found != m_targets.end() ? found->second : std::string();
}

} // namespace odrin::output_testing
