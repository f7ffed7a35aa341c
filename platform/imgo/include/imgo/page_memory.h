// Pixel storage: one anonymous mapping on huge pages where the system gives
// them, faulted in by a few threads when made so that drawing into it costs no
// page faults. Zero when made.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Imgo {

class PageMemory {
  public:
    PageMemory() noexcept = default;
    // Empty (data() null) when the memory is not available.
    explicit PageMemory(std::size_t bytes) noexcept;
    ~PageMemory();

    PageMemory(PageMemory&& other) noexcept;
    PageMemory& operator=(PageMemory&& other) noexcept;

    std::uint8_t* data() const noexcept { return m_data; }
    std::size_t size() const noexcept { return m_size; }

    // Every byte becomes 0.
    void zero() noexcept;

  private:
    void release() noexcept;

    std::uint8_t* m_data = nullptr;
    std::size_t m_size = 0;
};

} // namespace Imgo
