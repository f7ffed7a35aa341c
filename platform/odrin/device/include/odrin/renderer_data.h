// The renderer base of a device: its drawing actions, its two option sets
// (the device options it offers and the current options it draws with) and
// its option table, with the page operations the renderer calls.
#pragma once

#include "odrin/counted.h"
#include "odrin/device_actions.h"
#include "odrin/option_table.h"
#include "odrin/renderer_options.h"

#include <cstdint>

class ZT_Document_Info;

class ZT_Renderer_Data : public ZT_Counted {
  public:
    ZT_Renderer_Data() noexcept;
    ~ZT_Renderer_Data() override;

    virtual std::int32_t null_query();
    virtual ZT_Renderer_Options& get_renderer_options();
    virtual const ZT_Renderer_Options& get_renderer_options() const;
    // Brings the current options in line with the device options.
    virtual void optimize_current_options();
    virtual void optimize_current_renderer_options();
    virtual ZT_Option_Table& get_option_table();
    // 0 when the device is ready to draw a page.
    virtual std::int32_t establish_configuration();
    virtual std::int32_t establish_all();
    virtual void begin_picture(ZT_Document_Info* info);
    virtual void begin_picture_all(ZT_Document_Info* info);
    virtual void end_picture();
    virtual void end_picture_all();
    virtual void update();
    virtual void update_all();
    virtual void empty_hook();

    ZT_Renderer_Options& get_current_renderer_options() noexcept { return m_current_options; }
    const ZT_Renderer_Options& get_current_renderer_options() const noexcept {
        return m_current_options;
    }
    const ZT_Device_Action_Table& get_device_actions() const noexcept { return m_device_actions; }

    // The renderer's own drawing for primitives without an enabled device
    // action; on for a new renderer.
    void set_standard_actions(bool on) noexcept { m_standard_actions = on; }
    bool get_standard_actions() const noexcept { return m_standard_actions; }

  protected:
    // Owner = this renderer, the function, argument 0, enabled.
    template <class Function>
    void set_device_action(ZT_Device_Action_Entry<Function>& entry, Function* function) noexcept {
        entry = {this, function, 0, true};
    }

    ZT_Device_Action_Table m_device_actions;
    ZT_Renderer_Options m_device_options;
    ZT_Renderer_Options m_current_options;
    ZT_Option_Table m_option_table;

  private:
    bool m_standard_actions = true;
};
