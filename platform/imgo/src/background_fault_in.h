// Faults a fresh mapping in on a few threads of its own while its owner
// goes on, so that the first writes into it mostly find their pages there.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>

namespace Imgo {

class BackgroundFaultIn {
  public:
    // Nothing happens when no thread can be started: the faults are then
    // left to the first writes.
    BackgroundFaultIn(std::uint8_t* data, std::size_t bytes) noexcept;
    // Stops at the next step and waits: the mapping may go once it returns.
    ~BackgroundFaultIn();

    BackgroundFaultIn(const BackgroundFaultIn&) = delete;
    BackgroundFaultIn& operator=(const BackgroundFaultIn&) = delete;

  private:
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

} // namespace Imgo
