// What page output adds to the filled records (print_record_patches.cpp):
// the links between them, the borderless option and the grey job.
#include "print_records_fixture.h"

#include "print_record_patches.h"
#include "raster_state.h"

#include <gtest/gtest.h>

namespace {

// --- Links, borderless option and grey job -------------------------------------

TEST_F(Print_Records, CompletedJobSettingsLinkTheRecordsAndMarkGreyJobs) {
    struct Case {
        const char* name;
        int grey_output, palette_greyed;
        ZT_Color_System system;
        std::int32_t source;
        std::int32_t mk_kind; // Matte Black; kinds 3 and 4 take the mono gamma
        std::int32_t job_value_2;
    };
    const Case cases[] = {
        {"colour page", 0, 0, ZT_Color_System_RGB_32, 0, 0, 9},
        {"32-bit page sent in grey", 1, 0, ZT_Color_System_RGB_32, 1, 0, 0},
        {"8-bit page in grey", 0, 1, ZT_Color_System_Indexed_8, 3, 0, 0},
        {"bitonal page", 0, 0, ZT_Color_System_Bitonal, 2, 0, 0},
        {"grey page on a mono gamma paper", 1, 1, ZT_Color_System_Bitonal, 2, 3, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raster_state().page_colors.grey_output = c.grey_output;
        raster_state().page_colors.palette_greyed = c.palette_greyed;
        device->m_color_system = c.system;
        device->m_paper_source = c.source;
        device->m_mk_kind = c.mk_kind;
        device->m_cartrige_opt = 0;
        Print_Job_Settings settings{};
        // Preset to 9 so the test can see whether completion clears it: a grey page (grey_output
        // on a 32-bit page, palette_greyed on an 8-bit page, or a bitonal page) gets 0, unless the
        // paper takes the mono gamma, as Matte Black kind 3 does.
        settings.job_value_2 = 9;
        const Print_Paper_Config config{};
        const Print_Job_Info info{};
        // The records are linked by address, so config and info must outlive every use of
        // settings.
        complete_job_settings(*device, settings, config, info);
        EXPECT_EQ(settings.paper_config, &config);
        EXPECT_EQ(settings.job_info, &info);
        EXPECT_EQ(settings.job_value_2, c.job_value_2);
        // Only source 2 gets a borderless option, with kind 0x00020001 and both reserved fields 0.
        if (c.source == 2) {
            ASSERT_NE(settings.borderless_option, nullptr);
            EXPECT_EQ(settings.borderless_option->kind, 0x00020001u);
            EXPECT_EQ(settings.borderless_option->reserved_04, 0);
            EXPECT_EQ(settings.borderless_option->reserved_08, 0);
        } else {
            EXPECT_EQ(settings.borderless_option, nullptr);
        }
    }
    // The page colours live in the shared raster state, so they are reset to keep later tests on
    // colour output.
    raster_state().page_colors.grey_output = 0;
    raster_state().page_colors.palette_greyed = 0;
}

} // namespace
