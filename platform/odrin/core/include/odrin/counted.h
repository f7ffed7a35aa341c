// Objects held through counted references, and the pool that keeps the
// counts.
//
// A fresh object is held by nobody: its count is 0. Each ZT_Smart_Pointer
// that points at it holds one reference, including the first one made from
// the raw pointer of a new object. When the pool answers that an object is
// no longer held, the releasing holder deletes it through its virtual
// destructor. An object that no smart pointer ever held belongs to whoever
// created it and is deleted by that owner.
//
// ZT_Object is a virtual base, so a class built on a counted framework class
// may name ZT_Object once more as a base of its own without getting a second,
// inaccessible ZT_Object:
//     class Driver_Caps : public ZT_Std_Plotter_Capabilities, public virtual ZT_Object
#pragma once

#include "odrin/object.h"

#include <atomic>
#include <cstdint>

class ZT_Counted : public virtual ZT_Object {
  public:
    ZT_Counted() = default;
    // A copy is a new object: it starts unheld, and assignment keeps the
    // holders of the target.
    ZT_Counted(const ZT_Counted&) : ZT_Object() {}
    ZT_Counted& operator=(const ZT_Counted&) { return *this; }
    ~ZT_Counted() override;

  private:
    friend class SPMP;
    mutable std::atomic<std::int32_t> m_references{0};
};

// The reference pool.
class SPMP {
  public:
    static void add_reference(const ZT_Counted* object) noexcept;
    // Drops one reference; answers whether the object is still held.
    // Dropping from an unheld object changes nothing and answers false.
    static bool drop_reference(const ZT_Counted* object) noexcept;
    static std::int32_t reference_count(const ZT_Counted* object) noexcept;
};
