// The plotter-device base a driver's device derives from: the error
// handler, the device's plotter definition, the plotter options and the
// plot-level queries the host makes.
//
// The definition member starts null; the base never deletes it, the
// derived device owns what it stores there. The error handler is a counted
// reference that the base releases when the device goes.
#pragma once

#include "odrin/device_data.h"
#include "odrin/error_handler.h"
#include "odrin/int_xy.h"
#include "odrin/media_bounds.h"
#include "odrin/plotter_options.h"
#include "odrin/smart_pointer.h"

#include <cstdint>

class ZT_Plotter_Definition;

class ZT_Plotter_Device_Data : public ZT_Device_Data {
  public:
    ZT_Plotter_Device_Data() noexcept;
    ~ZT_Plotter_Device_Data() override;

    virtual void set_plotter_definition(ZT_Plotter_Definition* definition) = 0;
    // Stores a counted reference to the handler.
    virtual void set_error_handler(ZT_Smart_Pointer<ZT_Error_Handler> handler);
    // A new definition of the device's class, owned by the caller.
    virtual ZT_Plotter_Definition* get_plotter_definition() = 0;

    // The page is drawn whole: no bands.
    virtual bool get_banding_requirements(ZT_Int_XY& band_size) const;
    virtual bool get_banding_rectangle(std::int32_t band, ZT_Int_XY& origin, ZT_Int_XY& size) const;
    virtual bool is_preplot_pass() const;
    virtual bool can_alpha_blend() const;
    // 0: the device draws no TrueType text of its own.
    virtual std::int32_t truetype_text_info() const;
    virtual void set_true_bounds(const ZT_Media_Bounds& bounds);
    virtual void set_current_viewport_bounds(const ZT_Media_Bounds& bounds);
    // Text reaches the device as triangles.
    virtual bool get_tessellate_text_to_triangles() const;
    virtual void set_plot_transparency(bool on);
    virtual bool get_plot_transparency() const;

    const ZT_Smart_Pointer<ZT_Error_Handler>& get_error_handler() const noexcept {
        return m_error_handler;
    }
    // The device's own definition; null until the device stores one.
    ZT_Plotter_Definition* get_definition_member() const noexcept { return m_plotter_definition; }
    ZT_Plotter_Options& get_plotter_options() noexcept { return m_plotter_options; }
    const ZT_Plotter_Options& get_plotter_options() const noexcept { return m_plotter_options; }
    const ZT_Media_Bounds& get_true_bounds() const noexcept { return m_true_bounds; }
    const ZT_Media_Bounds& get_current_viewport_bounds() const noexcept {
        return m_viewport_bounds;
    }

  protected:
    ZT_Smart_Pointer<ZT_Error_Handler> m_error_handler;
    ZT_Plotter_Definition* m_plotter_definition = nullptr;
    ZT_Plotter_Options m_plotter_options;

  private:
    ZT_Media_Bounds m_true_bounds;
    ZT_Media_Bounds m_viewport_bounds;
    bool m_plot_transparency = false;
};
