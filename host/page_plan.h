// What each page of a plot description is plotted with: its plotter
// configuration (the stored one with the page's own settings over it), its
// colour system and its pixel geometry. Planning checks the whole
// description against the driver's capabilities before anything is
// plotted.
#pragma once

#include "plot_description.h"

#include "odrin/color_system.h"
#include "odrin/draw_types.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/stored_configuration.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plothost {

// The printed page in device units, as the device lays out its window:
// columns 0 .. width, rows bottom .. top (y pointing up).
struct Page_Geometry {
    bool media_in_mm = true;
    float dpi_x = 100.0f; // dots per inch of a millimetre coordinate
    float dpi_y = 100.0f;
    std::int32_t width = 0; // largest column
    std::int32_t bottom = 1;
    std::int32_t top = 0;

    // Rounds to the nearest device point.
    ZT_DCI_Point to_device(const Point& point, Units units) const;
    bool contains(const ZT_DCI_Point& point) const noexcept;
    // The page's extent in the given units, for messages.
    std::string extent(Units units) const;
};

struct Page_Plan {
    ZT_Stored_Plotter_Configuration configuration;
    ZT_Color_System color_system = ZT_Color_System_RGB_32;
    Page_Geometry geometry;
};

// One plan per page, in order. Description_Error names the page's member
// (or the primitive) that cannot be plotted.
std::vector<Page_Plan> plan_pages(const Plot_Description& description,
                                  const ZT_Plotter_Capabilities& capabilities,
                                  const ZT_Stored_Plotter_Configuration& stored);

// The device's window for the media bounds (same rounding as the device).
Page_Geometry page_geometry(const ZT_Media_Bounds& bounds, bool media_in_mm,
                            const ZT_Resolution& resolution, bool borderless);

} // namespace plothost
