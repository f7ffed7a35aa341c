// Appends text into a fixed buffer, always NUL-terminated. An append that
// does not fit writes nothing and marks the writer as overflowed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

class Bounded_Text {
  public:
    // `capacity` counts the NUL and must be at least 1.
    Bounded_Text(char* destination, std::size_t capacity) noexcept;

    void append(std::string_view text) noexcept;
    void append_decimal(std::int32_t value) noexcept;

    bool overflowed() const noexcept { return overflowed_; }
    std::size_t size() const noexcept { return size_; }

  private:
    char* destination_;
    std::size_t capacity_;
    std::size_t size_ = 0;
    bool overflowed_ = false;
};
