// The frame every drawing action shares: the device it draws on becomes
// the current driver, the cancel poll, and the report of a colour system
// the page image cannot have.
#pragma once

#include "raster_driver.h"

#include "win32/types.h"

class ZT_Renderer_Data;

// The action's device, made the current driver; null without a device.
inline RASTER_Driver* start_drawing_action(ZT_Renderer_Data* device) noexcept {
    auto* driver = static_cast<RASTER_Driver*>(device);
    if (driver)
        driver->set_current_driver(driver);
    return driver;
}

// True when the page's abort object reports a cancel; the page image is
// then released, so later actions find nothing to draw on.
inline bool cancelled_releasing_page(RASTER_Driver& driver) {
    if (!driver.is_cancelled())
        return false;
    driver.m_raster.release();
    return true;
}

// ZT_Severe_Error 102 with message 116 for the action `function_name`.
[[noreturn]] void raise_color_system_error(const WCHAR* function_name);
