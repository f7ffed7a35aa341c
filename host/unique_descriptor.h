// An open file descriptor, closed when its holder goes.
#pragma once

#include <unistd.h>
#include <utility>

namespace plothost {

class Unique_Descriptor {
  public:
    explicit Unique_Descriptor(int descriptor = -1) noexcept : m_descriptor(descriptor) {}
    ~Unique_Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Unique_Descriptor(Unique_Descriptor&& other) noexcept : m_descriptor(other.release()) {}
    Unique_Descriptor(const Unique_Descriptor&) = delete;
    Unique_Descriptor& operator=(const Unique_Descriptor&) = delete;

    bool is_open() const noexcept { return m_descriptor >= 0; }
    int get() const noexcept { return m_descriptor; }
    // Hands the descriptor over; it is then no longer closed here.
    int release() noexcept { return std::exchange(m_descriptor, -1); }

  private:
    int m_descriptor;
};

} // namespace plothost
