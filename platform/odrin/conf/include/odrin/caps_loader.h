// Fills the capabilities of a plotter definition from a description source.
// The framework only defines the interface; each description format brings
// its own loader.
#pragma once

#include "odrin/counted.h"
#include "odrin/error_handler.h"
#include "odrin/smart_pointer.h"

#include <cstdint>
#include <utility>

class ZT_Plotter_Definition;

class ZT_Caps_Loader : public ZT_Counted {
  public:
    enum Load_Policy : std::int32_t {
        Replace_All = 0,   // what the source describes replaces the capabilities
        Keep_Existing = 1, // only parts the capabilities lack are filled
    };

    ZT_Caps_Loader() = default;
    explicit ZT_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept
        : m_error_handler(std::move(error_handler)) {}
    ~ZT_Caps_Loader() override;

    // True when the definition's capabilities were filled.
    virtual bool Load(ZT_Smart_Pointer<ZT_Plotter_Definition> definition, Load_Policy policy) = 0;

    ZT_Smart_Pointer<ZT_Error_Handler> get_error_handler() const noexcept {
        return m_error_handler;
    }

  private:
    ZT_Smart_Pointer<ZT_Error_Handler> m_error_handler;
};
