// Plot definitions built in code for the raster device, and a device made
// as the framework makes it.
#pragma once

#include "raster_driver.h"

#include "odrin/plotter_definition.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct Custom_Item {
    std::u16string key;
    std::variant<std::int32_t, bool> value;
};

// One media size with its description, one resolution-colour-memory mode
// with one resolution, and the custom items given.
struct Plot_Setup {
    ZT_Color_System color_system = ZT_Color_System_Indexed_8;
    std::int32_t color_value = 256;
    ZT_Resolution resolution{360.0f, 360.0f};
    bool media_in_mm = true;
    ZT_Media_Bounds printable_bounds{0.0f, 210.0f, 0.0f, 297.0f};
    std::u16string media_size = u"A4_Roll_Paper_Portrait";
    std::u16string media_source = u"P0";
    std::int32_t copies = 1;
    std::vector<Custom_Item> items{};
};

using Definition_Holder = ZT_Smart_Pointer<ZT_Plotter_Definition>;
// std::logic_error when the mode's resolution cannot be selected.
Definition_Holder make_plot_definition(const Plot_Setup& setup);

// The configuration's custom items of a definition made by make_plot_definition.
ZT_Custom_Configurations& custom_items_of(ZT_Plotter_Definition& definition);

struct Device_Deleter {
    void operator()(ZT_Plotter_Device_Data* device) const { delete device; }
};
using Device_Holder = std::unique_ptr<RASTER_Driver, Device_Deleter>;

Device_Holder create_device();

// Points the application object at the built resource library, once.
void use_built_resource_library();
