// An open file descriptor, closed when its holder goes.
#pragma once

#include <unistd.h>

namespace plothost {

class Unique_Descriptor {
  public:
    explicit Unique_Descriptor(int descriptor = -1) noexcept : m_descriptor(descriptor) {}
    ~Unique_Descriptor() {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    Unique_Descriptor(const Unique_Descriptor&) = delete;
    Unique_Descriptor& operator=(const Unique_Descriptor&) = delete;

    int get() const noexcept { return m_descriptor; }

  private:
    int m_descriptor;
};

} // namespace plothost
