/*
 * Routes optimize_current_options to the copy of the device options into the current options, in
 * place of the base's empty version.
 */
#include "odrin/device_data.h"

ZT_Device_Data::~ZT_Device_Data() = default;

void ZT_Device_Data::optimize_current_options() {
    optimize_current_renderer_options();
}
