// Plain buffers from the framework allocator, freed on every path.
#pragma once

#include "odrin/object.h"

#include <cstddef>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>

struct Framework_Buffer_Free {
    void operator()(void* memory) const noexcept { ZD_Free_Object(memory); }
};

template <class T> using Framework_Buffer = std::unique_ptr<T[], Framework_Buffer_Free>;

// `count` elements, zero-filled; null when the memory cannot be had.
template <class T> Framework_Buffer<T> allocate_framework_buffer(std::size_t count) noexcept {
    static_assert(std::is_trivial_v<T>, "framework buffers hold plain data");
    if (count > std::numeric_limits<std::size_t>::max() / sizeof(T))
        return nullptr;
    void* memory = ZD_Allocate_Object(count * sizeof(T));
    if (memory)
        std::memset(memory, 0, count * sizeof(T));
    return Framework_Buffer<T>(static_cast<T*>(memory));
}
