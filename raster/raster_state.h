// Process-wide state of the raster device, one struct per concern, all held
// by the one Raster_State of the process. One plot at a time: nothing here is
// locked.
#pragma once

#include "copies_spool.h"
#include "print_module_buffers.h"
#include "progress_window.h"

#include "win32/types.h"

#include <array>
#include <cstdint>

class RASTER_Driver;

struct Band_RGB {
    std::int32_t red;
    std::int32_t green;
    std::int32_t blue;
    friend bool operator==(const Band_RGB&, const Band_RGB&) = default;
};
static_assert(sizeof(Band_RGB) == 12);

inline constexpr std::size_t print_module_folder_capacity = 1024; // characters, terminator included

// The colours a page is sent with.
struct Page_Colors {
    // The colour each 8-bit page index is sent with; kept from page to page.
    std::array<Band_RGB, 256> band_rgb_table{};
    // Set at page start: 1 when a 32-bit page is sent in grey, and 1 when
    // band_rgb_table holds the grey values of an 8-bit page.
    int grey_output = 0;
    int palette_greyed = 0;
};

struct Raster_State {
    // The device whose drawing action ran last; the print module's output
    // goes through it.
    RASTER_Driver* current_driver = nullptr;
    // "<host executable folder>drv\": where the print module and its
    // auxiliary modules are loaded from. Always terminated.
    WCHAR print_module_folder[print_module_folder_capacity] = {};
    Page_Colors page_colors;
    Print_Module_Texts print_texts;
    Copies_Spool spool;
    Progress_Window progress;
};

namespace raster_state_home {
// Made when the module is loaded; no static of the module reaches it.
extern Raster_State state;
} // namespace raster_state_home

inline Raster_State& raster_state() noexcept {
    return raster_state_home::state;
}

// What page output holds in the process-wide state, the copies spool and the
// progress window, is given back however the page ends: the window closed,
// the spool file closed and its chunk table freed.
class Page_Output_Scope {
  public:
    Page_Output_Scope() noexcept = default;
    ~Page_Output_Scope() {
        Raster_State& state = raster_state();
        state.progress.close();
        state.spool.reset();
    }
    Page_Output_Scope(const Page_Output_Scope&) = delete;
    Page_Output_Scope& operator=(const Page_Output_Scope&) = delete;
};
