// A buffer of a drawing action from the framework allocator, given back when
// the action ends; empty when the memory cannot be had.
#pragma once

#include "odrin/object.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

template <class T> class Draw_Buffer {
    static_assert(std::is_trivial_v<T>);

  public:
    explicit Draw_Buffer(std::size_t count) noexcept
        : m_data(count == 0 || count > SIZE_MAX / sizeof(T)
                     ? nullptr
                     : static_cast<T*>(ZD_Allocate_Object(count * sizeof(T)))) {}
    ~Draw_Buffer() { ZD_Free_Object(m_data); }

    Draw_Buffer(const Draw_Buffer&) = delete;
    Draw_Buffer& operator=(const Draw_Buffer&) = delete;

    explicit operator bool() const noexcept { return m_data != nullptr; }
    T* get() const noexcept { return m_data; }

  private:
    T* m_data;
};
