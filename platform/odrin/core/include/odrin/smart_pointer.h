// Counted reference to a ZT_Counted object.
//
// Every smart pointer that is not null holds one reference through SPMP:
// making one from a raw pointer, copying and assigning add a reference;
// destruction, reset and assignment release the old one, deleting the
// object through its virtual destructor when it is no longer held. A
// getter that returns a ZT_Smart_Pointer hands the caller its own
// reference; a parameter taken by value is released when the call returns.
#pragma once

#include "odrin/counted.h"

#include <cstddef>
#include <type_traits>
#include <utility>

template <class T> class ZT_Smart_Pointer {
  public:
    ZT_Smart_Pointer() noexcept = default;
    ZT_Smart_Pointer(std::nullptr_t) noexcept {}
    // Takes a reference on `object` (e.g. one just made with new).
    explicit ZT_Smart_Pointer(T* object) noexcept : m_object(object) { add_reference(); }

    ZT_Smart_Pointer(const ZT_Smart_Pointer& other) noexcept : ZT_Smart_Pointer(other.m_object) {}
    ZT_Smart_Pointer(ZT_Smart_Pointer&& other) noexcept
        : m_object(std::exchange(other.m_object, nullptr)) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> ZT_Smart_Pointer(const ZT_Smart_Pointer<U>& other)
    noexcept : ZT_Smart_Pointer(other.get()) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> ZT_Smart_Pointer(ZT_Smart_Pointer<U>&& other)
    noexcept : m_object(other.detach()) {}

    ~ZT_Smart_Pointer() {
        static_assert(std::is_base_of_v<ZT_Counted, T>,
                      "counted references hold ZT_Counted objects");
        release();
    }

    ZT_Smart_Pointer& operator=(const ZT_Smart_Pointer& other) noexcept {
        reset(other.m_object);
        return *this;
    }
    ZT_Smart_Pointer& operator=(ZT_Smart_Pointer&& other) noexcept {
        if (this != &other) {
            release();
            m_object = std::exchange(other.m_object, nullptr);
        }
        return *this;
    }

    // Releases the current object and takes a reference on `object`.
    void reset(T* object = nullptr) noexcept {
        T* previous = std::exchange(m_object, object);
        add_reference();
        release(previous);
    }

    T* get() const noexcept { return m_object; }
    T* operator->() const noexcept { return m_object; }
    T& operator*() const noexcept { return *m_object; }
    explicit operator bool() const noexcept { return m_object != nullptr; }

    friend bool operator==(const ZT_Smart_Pointer& a, const ZT_Smart_Pointer& b) noexcept {
        return a.m_object == b.m_object;
    }
    friend bool operator==(const ZT_Smart_Pointer& a, std::nullptr_t) noexcept {
        return a.m_object == nullptr;
    }

  private:
    template <class> friend class ZT_Smart_Pointer;

    // Gives up the held reference without dropping it (for conversions).
    T* detach() noexcept { return std::exchange(m_object, nullptr); }

    void add_reference() noexcept {
        if (m_object)
            SPMP::add_reference(m_object);
    }
    void release() noexcept { release(std::exchange(m_object, nullptr)); }
    static void release(T* object) noexcept {
        if (object && !SPMP::drop_reference(object))
            delete object;
    }

    T* m_object = nullptr;
};
