// Root of the framework's classes and the framework's object allocator.
//
// Every framework object, and every object handed to the framework, comes
// from ZD_Allocate_Object. The class operators are noexcept, so a failed
// allocation makes the new-expression yield null and no constructor runs:
//     T* p = new T(); if (!p) { ... }
#pragma once

#include <cstddef>

// The framework allocator: null when the memory cannot be had.
void* ZD_Allocate_Object(std::size_t size) noexcept;
// Gives back memory of ZD_Allocate_Object; null is ignored.
void ZD_Free_Object(void* memory) noexcept;

class ZT_Object {
  public:
    ZT_Object() = default;
    ZT_Object(const ZT_Object&) = default;
    ZT_Object& operator=(const ZT_Object&) = default;
    virtual ~ZT_Object();

    static void* operator new(std::size_t size) noexcept { return ZD_Allocate_Object(size); }
    static void* operator new[](std::size_t size) noexcept { return ZD_Allocate_Object(size); }
    static void operator delete(void* memory) noexcept { ZD_Free_Object(memory); }
    static void operator delete[](void* memory) noexcept { ZD_Free_Object(memory); }
};
