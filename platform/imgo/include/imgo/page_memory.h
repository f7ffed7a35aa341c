// Pixel storage: one anonymous mapping on huge pages where the system gives
// them, faulted in by a few threads of its own from the moment it is made, so
// that drawing into it meanwhile finds most pages there. Zero when made.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Imgo {

class BackgroundFaultIn;

class PageMemory {
  public:
    PageMemory() noexcept;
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
    std::unique_ptr<BackgroundFaultIn> m_fault_in;
};

} // namespace Imgo
