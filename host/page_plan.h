// What each page of a plot description is plotted with: its plotter
// configuration (the stored one with the page's own settings over it), its
// colour system and its pixel geometry. Planning checks the whole
// description against the driver's capabilities, and against the page the
// driver lays out for each configuration, before anything is plotted.
#pragma once

#include "driver_session.h"
#include "plot_description.h"

#include "odrin/color_system.h"
#include "odrin/draw_types.h"
#include "odrin/int_xy.h"
#include "odrin/plotter_capabilities.h"
#include "odrin/stored_configuration.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace plothost {

// The printed page in device units, the part of the device's window that
// reaches the paper: columns 0 .. width, rows bottom .. top (y pointing up).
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
    // The printer model: the configuration's Device_ID, else the driver's
    // default one; none when neither has it.
    std::optional<std::int32_t> device_id;
    ZT_Color_System color_system = ZT_Color_System_RGB_32;
    Page_Geometry geometry;
};

// One plan per page, in order; the page's geometry is read from a device of
// the session set up for the page's configuration. Description_Error names
// the page's member (or the primitive) that cannot be plotted; the
// driver's errors propagate.
std::vector<Page_Plan> plan_pages(const Plot_Description& description, Driver_Session& session,
                                  const ZT_Stored_Plotter_Configuration& stored);

// The page of the window a device reports after establish_configuration.
Page_Geometry page_geometry(const ZT_Int_XY& window, bool media_in_mm,
                            const ZT_Resolution& resolution, bool borderless);

} // namespace plothost
