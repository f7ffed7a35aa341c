// A byte buffer that a row reader fills, zero when made.
#pragma once

#include "imgo/page_memory.h"

#include <cstddef>
#include <cstdint>

namespace Imgo {

class DataBuffer {
  public:
    // Not valid (no bytes) when the memory is not available or bytes is 0.
    explicit DataBuffer(std::size_t bytes) noexcept : m_memory(bytes) {}

    bool isValid() const noexcept { return m_memory.data() != nullptr; }
    std::uint8_t* data() noexcept { return m_memory.data(); }
    const std::uint8_t* data() const noexcept { return m_memory.data(); }
    std::size_t size() const noexcept { return m_memory.size(); }

  private:
    PageMemory m_memory;
};

} // namespace Imgo
