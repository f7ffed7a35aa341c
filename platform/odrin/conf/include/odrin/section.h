// Base of the framework's copyable configuration objects: counted, and
// cloned by copy construction with the framework allocator.
//
// clone() hands out a new, unheld object (count 0) that the caller owns, or
// null when memory cannot be had. A class whose members hold further counted
// objects overrides clone() to copy them deeply.
#pragma once

#include "odrin/counted.h"

template <class Derived> class ZT_Section : public ZT_Counted {
  public:
    virtual Derived* clone() const { return new Derived(static_cast<const Derived&>(*this)); }
};
