// The fixture of the print-module record tests: a device set up for one
// plot at a time, with the installed print module's folder.
#pragma once

#include "device_fixture.h"
#include "print_module_folder.h"

#include "win32/testing.h"

#include <cstring>
#include <string>

template <class Record> bool all_zero(const Record& record) {
    static const Record zero{};
    return std::memcmp(&record, &zero, sizeof record) == 0;
}

inline Custom_Item long_item(const char16_t* key, std::int32_t value) {
    return {key, value};
}

class Print_Records : public Raster_Device_Test {
  protected:
    void TearDown() override { win32::testing::reset(); }

    // A new device each time: a device keeps the items a later plot lacks.
    void renew_device() {
        device = create_device();
        ASSERT_NE(device, nullptr);
        device->set_error_handler(handler);
    }

    void set_up_plot(Plot_Setup setup, std::int32_t media_option_state = 0) {
        renew_device();
        plot = make_plot_definition(setup);
        if (media_option_state != 0) {
            const ZT_Media_Option_Settings options(media_option_state);
            plot->get_plotter_configuration()->get_media_configuration()->set_option_settings(
                &options);
        }
        device->set_plotter_definition(plot.get());
        ASSERT_EQ(device->establish_configuration(), 0);
        set_print_module_folder(installed_print_module_folder());
    }

    std::string narrow_folder() const {
        const std::u16string folder = installed_print_module_folder();
        return std::string(folder.begin(), folder.end());
    }

    Definition_Holder plot;
};
