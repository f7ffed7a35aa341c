// Checks that a configuration only selects what the capabilities offer.
#pragma once

#include "odrin/counted.h"
#include "odrin/zt_string.h"

class ZT_Plotter_Capabilities;
class ZT_Plotter_Configuration;

class ZT_Plotter_Validator : public ZT_Counted {
  public:
    ~ZT_Plotter_Validator() override;

    // True when the media source and size and the resolution-colour-memory
    // entry and resolution are offered (custom items are not checked: a
    // configuration may carry items of its own). Otherwise
    // false, and `problem` (when given) names the first value that is not,
    // with what was expected.
    virtual bool validate(const ZT_Plotter_Capabilities& caps, const ZT_Plotter_Configuration& cfg,
                          ZT_String* problem = nullptr) const;
};
