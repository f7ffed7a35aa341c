// A file handle that is closed when its holder goes.
#pragma once

#include "win32/file.h"

#include <utility>

// Owns one handle. The declared move constructor removes the implicit copies, so ownership can
// only be moved.
class File_Handle {
  public:
    File_Handle() noexcept = default;
    explicit File_Handle(HANDLE handle) noexcept : m_handle(handle) {}
    ~File_Handle() { close(); }

    // The moved-from holder is left with INVALID_HANDLE_VALUE, so its destructor closes nothing.
    File_Handle(File_Handle&& other) noexcept
        : m_handle(std::exchange(other.m_handle, INVALID_HANDLE_VALUE)) {}
    File_Handle& operator=(File_Handle&& other) noexcept {
        if (this != &other) {
            close();
            m_handle = std::exchange(other.m_handle, INVALID_HANDLE_VALUE);
        }
        return *this;
    }

    HANDLE get() const noexcept { return m_handle; }
    // Only INVALID_HANDLE_VALUE counts as closed.
    bool is_open() const noexcept { return m_handle != INVALID_HANDLE_VALUE; }
    void close() noexcept {
        if (is_open())
            CloseHandle(std::exchange(m_handle, INVALID_HANDLE_VALUE));
    }

  private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};
