// A sink of a page's printer data that notes the first bytes that pass,
// where the PWG stream's sync word and first page header are.
#pragma once

#include "page_paper.h"

#include "odrin/byte_sink.h"

#include <algorithm>
#include <string>

namespace plothost {

class Noting_Sink : public ZT_Byte_Sink {
  public:
    // `start` must have room for pwg_stream_start_bytes reserved, so that
    // noting never allocates.
    explicit Noting_Sink(std::string& start) noexcept : m_start(start) {}

    std::int32_t write(const void* bytes, std::int32_t count) noexcept final {
        if (count <= 0)
            return 0;
        const std::int32_t taken = put(bytes, count);
        const std::size_t noted =
            std::min(static_cast<std::size_t>(taken), pwg_stream_start_bytes - m_start.size());
        m_start.append(static_cast<const char*>(bytes), noted);
        return taken;
    }

  private:
    // Returns the number of bytes taken, 0 .. count.
    virtual std::int32_t put(const void* bytes, std::int32_t count) noexcept = 0;

    std::string& m_start;
};

} // namespace plothost
