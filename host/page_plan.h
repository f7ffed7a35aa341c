// What each page of a plot description is plotted with: its plotter
// configuration (the stored one with the page's own settings over it), its
// colour system and its pixel geometry. Before anything is plotted, the
// whole description is checked against the driver's capabilities, and
// against the pixels of the page the driver lays out for each configuration
// that reach the paper its printer data asks for.
#pragma once

#include "driver_session.h"
#include "page_paper.h"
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

// A part of the device's window in device units: columns 0 .. width, rows
// bottom .. top (y pointing up). A millimetre coordinate counts from its
// left and bottom edges.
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
    // The part the paper's printable pixels hold: the print module keeps
    // the first columns and the top rows of what it receives.
    Page_Geometry printed_on(const Page_Paper& paper) const noexcept;
};

struct Page_Plan {
    ZT_Stored_Plotter_Configuration configuration;
    // The printer model: the configuration's Device_ID, else the driver's
    // default one; none when neither has it.
    std::optional<std::int32_t> device_id;
    ZT_Color_System color_system = ZT_Color_System_RGB_32;
    // What page output sends of the device's window.
    Page_Geometry sent;
    // The paper the page's printer data asks for; none when the page sends
    // no page header.
    std::optional<Page_Paper> paper;
    // The pixels that reach the paper: the part of `sent` the paper
    // prints. Points are checked against it and mapped to it.
    Page_Geometry geometry;
};

// One plan per page, in order; the page's geometry is read from a device of
// the session set up for the page's configuration, and its paper from the
// printer data the device makes for it. Description_Error names the page's
// member that cannot be plotted; the driver's errors propagate.
std::vector<Page_Plan> plan_pages(const Plot_Description& description, Driver_Session& session,
                                  const ZT_Stored_Plotter_Configuration& stored);

// Before the pages are drawn: Description_Error names the first primitive
// that does not fit its page's plan (a point beyond the pixels that reach
// the paper, a block of another colour system...).
void check_primitives(const Plot_Description& description, const std::vector<Page_Plan>& plans);

// The page of the window a device reports after establish_configuration.
Page_Geometry page_geometry(const ZT_Int_XY& window, bool media_in_mm,
                            const ZT_Resolution& resolution, bool borderless);

} // namespace plothost
