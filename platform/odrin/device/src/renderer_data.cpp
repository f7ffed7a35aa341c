/*
 * Default renderer behaviour: each *_all call forwards to its single counterpart, so overriding
 * establish_configuration, begin_picture, end_picture or update changes both. The remaining hooks
 * return 0 or do nothing. get_renderer_options hands out the device options.
 */
#include "odrin/renderer_data.h"

ZT_Renderer_Data::ZT_Renderer_Data() noexcept = default;
ZT_Renderer_Data::~ZT_Renderer_Data() = default;

std::int32_t ZT_Renderer_Data::null_query() {
    return 0;
}

ZT_Renderer_Options& ZT_Renderer_Data::get_renderer_options() {
    return m_device_options;
}
const ZT_Renderer_Options& ZT_Renderer_Data::get_renderer_options() const {
    return m_device_options;
}

// A bare renderer drives no device: nothing to bring in line.
void ZT_Renderer_Data::optimize_current_options() {}
void ZT_Renderer_Data::optimize_current_renderer_options() {
    // Goes through the virtual getter, so a derived class that serves other options has those
    // copied instead.
    m_current_options = get_renderer_options();
}

ZT_Option_Table& ZT_Renderer_Data::get_option_table() {
    return m_option_table;
}

std::int32_t ZT_Renderer_Data::establish_configuration() {
    return 0;
}
std::int32_t ZT_Renderer_Data::establish_all() {
    return establish_configuration();
}

void ZT_Renderer_Data::begin_picture(ZT_Document_Info*) {}
void ZT_Renderer_Data::begin_picture_all(ZT_Document_Info* info) {
    begin_picture(info);
}
void ZT_Renderer_Data::end_picture() {}
void ZT_Renderer_Data::end_picture_all() {
    end_picture();
}
void ZT_Renderer_Data::update() {}
void ZT_Renderer_Data::update_all() {
    update();
}
void ZT_Renderer_Data::empty_hook() {}
