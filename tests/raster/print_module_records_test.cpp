// The records a page hands to the print module for the printer's
// configurations (print_module_records.cpp): paper geometry, job settings,
// paper configuration and page settings, and the stand-in module accepting
// them.
#include "print_records_fixture.h"

#include "print_module.h"
#include "print_record_patches.h"

#include "odrin/document_info.h"
#include "win32/module.h"

#include <gtest/gtest.h>

namespace {

// --- Paper geometry ---------------------------------------------------------

struct Geometry {
    // Fields written by fill_paper_geometry, pulled out of a Print_Job_Settings so one comparison
    // covers them all; the record's second copy of the printable size is checked separately in
    // geometry_of.
    std::int32_t paper_width, paper_height, printable_width, printable_height;
    std::int32_t margin, borderless_margin;
    std::uint32_t source_flags;
    std::int32_t source_code, paper_size_code;
    // Member-wise equality lets EXPECT_EQ compare a whole expected row against the record in one
    // step.
    friend bool operator==(const Geometry&, const Geometry&) = default;
};

// Gives googletest a readable form of a mismatching Geometry; source_flags prints in hex, and the
// stream returns to decimal so the two codes after it print as plain numbers.
std::ostream& operator<<(std::ostream& out, const Geometry& g) {
    return out << "paper " << g.paper_width << "x" << g.paper_height << ", printable "
               << g.printable_width << "x" << g.printable_height << ", margins " << g.margin << "/"
               << g.borderless_margin << ", source 0x" << std::hex << g.source_flags << std::dec
               << "/" << g.source_code << ", size code " << g.paper_size_code;
}

// The geometry's fields, and whether every other byte of the record is 0.
Geometry geometry_of(const Print_Job_Settings& settings, bool& rest_zero) {
    // Works on a copy so the caller's record stays intact while the checked fields are cleared.
    Print_Job_Settings rest = settings;
    // The record holds the printable size twice; if the two copies disagree, rest_zero is false
    // even when every other byte is 0.
    rest_zero = rest.printable_width_again == rest.printable_width &&
                rest.printable_height_again == rest.printable_height;
    const Geometry g{rest.paper_width,      rest.paper_height, rest.printable_width,
                     rest.printable_height, rest.margin,       rest.borderless_margin,
                     rest.source_flags,     rest.source_code,  rest.paper_size_code};
    // Clearing every field the geometry owns, the duplicates included, leaves only bytes
    // fill_paper_geometry must not write; all_zero then shows it wrote nothing else.
    rest.paper_width = rest.paper_height = rest.printable_width = rest.printable_height = 0;
    rest.printable_width_again = rest.printable_height_again = 0;
    rest.margin = rest.borderless_margin = rest.source_code = rest.paper_size_code = 0;
    rest.source_flags = 0;
    rest_zero = rest_zero && all_zero(rest);
    return g;
}

TEST_F(Print_Records, PaperGeometryPerSourceAndResolution) {
    struct Case {
        const char* name;
        // size_index picks a row of the source's size list; the last four rows show that an
        // unknown device id, an unknown source, a negative index or an index past the list leaves
        // the record all zero.
        std::int32_t device_id, source, size_index, dpi;
        float width, height; // millimetres of the media
        // The flag the case names call F: it adds 0x20 to source_flags for roll, save-roll and
        // borderless rows (0x80000801 becomes 0x80000821), but manual feed gives 0x80000010 either
        // way.
        int option_flag;
        Geometry expected;
    };
    // The A4 roll rows give identical geometry for either id, while id 7 yields an empty record.
    constexpr std::int32_t narrow = 0, wide = 2;
    // Worked numbers: A4 roll at 720 dpi has paper 5952 by 8418 and margin 84 on each side, so the
    // printable area is 5952 - 168 = 5784 by 8418 - 168 = 8250; at 360 dpi each value halves
    // (2976, 4209, margin 42). UserDefined rows take 210 by 297 mm, which at 360 dpi is printable
    // 2976 by 4209, with paper 84 larger each way (3060 by 4293).
    const Case cases[] = {
        {"A4 roll 720 dpi",
         wide,
         0,
         0,
         720,
         0,
         0,
         0,
         {5952, 8418, 5784, 8250, 84, 0, 0x80000000, 530, 9}},
        {"A4 roll 720 dpi with F",
         narrow,
         0,
         0,
         720,
         0,
         0,
         1,
         {5952, 8418, 5784, 8250, 84, 0, 0x80000020, 530, 9}},
        {"UserDefined roll 360 dpi",
         wide,
         0,
         26,
         360,
         210,
         297,
         0,
         {3060, 4293, 2976, 4209, 42, 0, 0x80000000, 530, 256}},
        {"A4 save roll 360 dpi with F",
         narrow,
         1,
         0,
         360,
         0,
         0,
         1,
         {2976, 4209, 2892, 4209, 0, 0, 0x80000821, 256, 9}},
        {"UserDefined save roll 720 dpi",
         narrow,
         1,
         11,
         720,
         210,
         297,
         0,
         {6120, 8418, 5952, 8418, 0, 0, 0x80000801, 256, 256}},
        {"UserDefined borderless 720 dpi",
         narrow,
         2,
         6,
         720,
         210,
         297,
         0,
         {5784, 8418, 5952, 8418, 0, 84, 0x80000411, 531, 256}},
        {"UserDefined borderless 720 dpi with F",
         wide,
         2,
         9,
         720,
         210,
         297,
         1,
         {5784, 8418, 5952, 8418, 0, 84, 0x80000431, 531, 256}},
        {"A2 borderless 360 dpi",
         wide,
         2,
         0,
         360,
         0,
         0,
         0,
         {8419, 5981, 8503, 5981, 0, 42, 0x80000411, 531, 256}},
        {"UserDefined manual feed 360 dpi",
         narrow,
         3,
         11,
         360,
         210,
         297,
         0,
         {3060, 4449, 2976, 4209, 42, 0, 0x80000010, 4, 256}},
        {"A4 manual feed 720 dpi with F",
         wide,
         3,
         0,
         720,
         0,
         0,
         1,
         {5952, 8418, 5784, 7938, 84, 0, 0x80000010, 4, 9}},
        {"100 dpi: no sizes, no margins",
         narrow,
         0,
         0,
         100,
         0,
         0,
         0,
         {0, 0, 0, 0, 0, 0, 0x80000000, 530, 9}},
        {"media beyond any page",
         narrow,
         0,
         19,
         360,
         1e12f,
         297,
         0,
         {0, 0, 0, 0, 42, 0, 0x80000000, 530, 256}},
        {"no device group", 7, 0, 0, 360, 210, 297, 0, {}},
        {"no such source", narrow, 4, 0, 360, 210, 297, 0, {}},
        {"size row beyond the list", narrow, 2, 7, 360, 210, 297, 0, {}},
        {"negative size row", narrow, 0, -1, 360, 210, 297, 0, {}},
    };
    // Other shapes in the table: a save roll has margin 0 and only the width grows (6120 = 5952 +
    // 168); borderless makes the paper smaller than the printable area by twice borderless_margin
    // (8503 - 84 = 8419); manual feed adds 240 to the paper height at 360 dpi (4449) and takes 480
    // from the printable height at 720 dpi (7938). At 100 dpi every size and margin stays 0, and
    // over-large media zeroes the sizes but keeps margin 42 and size code 256, while flags and
    // codes are still written.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The inputs are written straight into the device's members before each fill, so every row
        // sets all four.
        device->m_device_id = c.device_id;
        device->m_paper_source = c.source;
        device->m_paper_size_index = c.size_index;
        device->m_dpi = c.dpi;
        // Value-initialised, so any byte fill_paper_geometry leaves alone is 0; the failing rows
        // expect exactly that, an empty Geometry with the rest zero.
        Print_Job_Settings settings{};
        device->fill_paper_geometry(c.width, c.height, c.option_flag, &settings);
        bool rest_zero = false;
        EXPECT_EQ(geometry_of(settings, rest_zero), c.expected);
        // This also holds for the failing rows, since an untouched record passes both the
        // duplicate check and all_zero.
        EXPECT_TRUE(rest_zero);
    }
}

// --- Job settings -------------------------------------------------------------

TEST_F(Print_Records, JobSettingsComeFromTheMediaRow) {
    struct Case {
        const char* name;
        float resolution;
        std::vector<Custom_Item> items;
        std::int32_t color_value;
        std::int32_t media_row;
        std::int32_t media_code, job_value_3, resolution_1, resolution_3, resolution_4;
        std::uint32_t option_flags;
    };
    // The first two rows both end on media row 1 yet expect different media_code and option_flags
    // (365 and 0x803 with CartrigeOpt, 1 and 0x807 with BothSideProcess_720), so those fields
    // depend on the cartridge and both-sides items as well as on the row.
    const Case cases[] = {
        {"Photo Black colour kind 0 at 720 dpi",
         720,
         {long_item(u"CartrigeOpt", 1)},
         256,
         1,
         365,
         9,
         720,
         720,
         1440,
         0x803},
        {"Matte Black colour kind 0 at 720 dpi, both sides",
         720,
         {long_item(u"BothSideProcess_720", 1)},
         256,
         1,
         1,
         9,
         720,
         720,
         720,
         0x807},
        {"Matte Black mono kind 3 at 360 dpi",
         360,
         {long_item(u"PaperKindMode_mk_mono", 3)},
         -256,
         6,
         306,
         9,
         360,
         720,
         1440,
         0x881},
        {"Matte Black mono kind 5 at 360 dpi",
         360,
         {long_item(u"PaperKindMode_mk_mono", 5)},
         -256,
         10,
         330,
         0,
         360,
         720,
         360,
         0x803},
        {"Photo Black mono kind 3 at 720 dpi, both sides on the other set",
         720,
         {long_item(u"CartrigeOpt", 1), long_item(u"PaperKindMode_pk_mono", 3),
          long_item(u"BothSideProcess_360", 1)},
         -4,
         7,
         364,
         9,
         720,
         720,
         1440,
         0x883},
    };
    // In the last row 0x883 has no 0x4, the bit BothSideProcess_720 added in the second row, so a
    // both-sides item for 360 dpi does not reach a 720 dpi job.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row rebuilds the plot from its colour value, square resolution and custom items
        // before the picture begins.
        set_up_plot({.color_value = c.color_value,
                     .resolution = {c.resolution, c.resolution},
                     .items = c.items});
        // begin_picture gets the drawing's document info here; the other tests pass nullptr
        // instead.
        ZT_Document_Info info{ZT_String(u"plan.dwg")};
        device->begin_picture(&info);
        Print_Job_Settings settings{};
        device->fill_job_settings(&settings);
        EXPECT_EQ(device->m_media_row, c.media_row);
        // These values are the same in every row; only the media row and the resolution change the
        // fields checked against the case.
        EXPECT_EQ(settings.tag, 8);
        EXPECT_EQ(settings.job_value_1, 7);
        EXPECT_EQ(settings.job_value_2, 9);
        EXPECT_EQ(settings.resolution_1, c.resolution_1);
        // resolution_2 repeats resolution_1 in each row.
        EXPECT_EQ(settings.resolution_2, c.resolution_1);
        EXPECT_EQ(settings.resolution_3, c.resolution_3);
        EXPECT_EQ(settings.resolution_4, c.resolution_4);
        EXPECT_EQ(settings.media_code, c.media_code);
        EXPECT_EQ(settings.job_value_4, 2);
        EXPECT_EQ(settings.option_flags, c.option_flags);
        EXPECT_EQ(settings.job_value_3, c.job_value_3);
        EXPECT_EQ(settings.marker_5c, -1);
        EXPECT_EQ(settings.paper_size_code, 9); // A4 roll paper portrait
        // The three links stay null after fill_job_settings; complete_job_settings sets the paper
        // configuration and job information later, and the borderless option for source 2.
        EXPECT_EQ(settings.borderless_option, nullptr);
        EXPECT_EQ(settings.paper_config, nullptr);
        EXPECT_EQ(settings.job_info, nullptr);
        ASSERT_NE(settings.module_path, nullptr);
        // The module path is the print-module folder followed by the module's file name.
        EXPECT_EQ(std::string(settings.module_path), narrow_folder() + "V_PMOD01.DLL");
    }
}

TEST_F(Print_Records, JobSettingsTakeTheMediaAreaAndOptionFlagFromTheConfiguration) {
    // The bounds span 209 by 296 mm, while the expected printable size is 2976 by 4209, which is
    // 210 by 297 mm at 360 dpi.
    set_up_plot({.printable_bounds = {5.0f, 214.0f, 0.0f, 296.0f},
                 .media_size = u"User-Custom 1",
                 .media_source = u"P3"},
                1);
    device->begin_picture(nullptr);
    Print_Job_Settings settings{};
    device->fill_job_settings(&settings);
    EXPECT_EQ(settings.printable_width, 2976); // 210 mm at 360 dpi
    EXPECT_EQ(settings.printable_height, 4209);
    EXPECT_EQ(settings.source_flags, 0x80000010u); // manual feed whatever F is

    // Moving to the roll source and filling the same record again shows the configuration's option
    // flag: 0x20 appears, as in the geometry table's roll rows with F. The record is not cleared
    // first, so fill_job_settings must overwrite source_flags.
    device->m_paper_source = 0;
    device->m_paper_size_index = 19;
    device->fill_job_settings(&settings);
    EXPECT_EQ(settings.source_flags, 0x80000020u);
}

TEST_F(Print_Records, PaperKindOutsideTheTableLeavesTheMediaFieldsZero) {
    // Kind 6 of Matte Black colour puts the device on media row 12, which has no media values.
    set_up_plot({.items = {long_item(u"PaperKindMode_mk_color", 6)}});
    device->begin_picture(nullptr);
    // Set after begin_picture so the job asks for both sides; option_flags still stays 0 below.
    device->m_both_side_process = 1;
    Print_Job_Settings settings{};
    device->fill_job_settings(&settings);
    EXPECT_EQ(device->m_media_row, 12);
    EXPECT_EQ(settings.tag, 8);
    EXPECT_EQ(settings.resolution_1, 0);
    EXPECT_EQ(settings.media_code, 0);
    // tag is still written, and the media-derived fields all stay 0.
    EXPECT_EQ(settings.option_flags, 0u);
    EXPECT_EQ(settings.printable_width, 2892); // the geometry does not need the row
}

// --- Paper configuration -----------------------------------------------------

TEST_F(Print_Records, PaperConfiguration) {
    struct Case {
        const char* name;
        std::int32_t ink_density, vacuum_index, platen_gap_mode, roll_tension_mode;
        // density_factor scales 1024 by 1 + ink_density / 100 and drops the fraction: -1 gives
        // 1013.76, so 1013; 1 gives 1034.24, so 1034; -50 gives 512 and 50 gives 1536. An ink
        // density of INT32_MAX yields 0.
        std::int32_t density_factor;
        std::int16_t suction, platen_gap, roll_tension;
    };
    // suction follows the vacuum index (0 to 4 give 100, 84, 66, 50, 34), platen_gap copies its
    // mode 0 to 4, and roll_tension copies its mode 0 to 3, which is why the density-50 row stays
    // at roll mode 3. An index outside those ranges, negatives included, leaves the field 0.
    const Case cases[] = {
        {"density -50", -50, 0, 0, 0, 512, 100, 0, 0},
        {"density -1", -1, 1, 1, 1, 1013, 84, 1, 1},
        {"density 0", 0, 2, 2, 2, 1024, 66, 2, 2},
        {"density 1", 1, 3, 3, 3, 1034, 50, 3, 3},
        {"density 50", 50, 4, 4, 3, 1536, 34, 4, 3},
        {"indices beyond their lists", 0, 5, 5, 4, 1024, 0, 0, 0},
        {"negative indices", 0, -1, -1, -1, 1024, 0, 0, 0},
        {"density beyond int32", 2147483647, 0, 0, 0, 0, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        device->m_ink_density = c.ink_density;
        device->m_vacuum_index = c.vacuum_index;
        device->m_platen_gap_mode = c.platen_gap_mode;
        device->m_roll_tension_mode = c.roll_tension_mode;
        // Fixed for every row, so only the density and the three indices change the result.
        device->m_feed_offset = 0x12345;
        device->m_path_delay_time = -2;
        device->m_paper_thick = 30;
        Print_Paper_Config config{};
        device->fill_paper_config(&config);
        // tag and config_id are the same for every input.
        EXPECT_EQ(config.tag, 3);
        EXPECT_EQ(config.config_id, 1183);
        EXPECT_EQ(config.density_factor, c.density_factor);
        EXPECT_EQ(config.feed_offset, 0x2345); // low 16 bits
        EXPECT_EQ(config.path_delay_time, -2);
        EXPECT_EQ(config.paper_thickness, 30);
        EXPECT_EQ(config.suction, c.suction);
        EXPECT_EQ(config.platen_gap, c.platen_gap);
        EXPECT_EQ(config.roll_tension, c.roll_tension);
        // Clearing every checked field and requiring all_zero shows fill_paper_config writes
        // nothing else.
        Print_Paper_Config rest = config;
        rest.tag = rest.feed_offset = rest.path_delay_time = rest.paper_thickness = 0;
        rest.suction = rest.platen_gap = rest.roll_tension = 0;
        rest.config_id = rest.density_factor = 0;
        EXPECT_TRUE(all_zero(rest));
    }
}

// --- Page settings and the mono gamma option ---------------------------------

TEST_F(Print_Records, PageSettingsColourModeAndGamma) {
    struct Case {
        const char* name;
        std::int32_t color_value;
        std::vector<Custom_Item> items;
        std::int32_t color_mode, gamma;
        bool mono_option;
        std::int32_t mono_gamma;
    };
    // In colour, ColorCorrectMode 1 gives mode 2, but Matte Black kind 1 replaces it with its
    // media row's code 0, while Photo Black kind 1 on the same row keeps 2. GammaMode_360 1 gives
    // gamma 220, and with no gamma item it is 180.
    const Case cases[] = {
        {"colour, Matte Black, Vellum: the media row's code",
         256,
         {long_item(u"PaperKindMode_mk_color", 1), long_item(u"ColorCorrectMode", 1)},
         0,
         180,
         false,
         0},
        {"colour, Matte Black, Bond: the colour mode's value",
         256,
         {long_item(u"ColorCorrectMode", 1), long_item(u"GammaMode_360", 1)},
         2,
         220,
         false,
         0},
        {"colour, Photo Black kind 1 (Vellum's row): the colour mode's value",
         4,
         {long_item(u"CartrigeOpt", 1), long_item(u"PaperKindMode_pk_color", 1),
          long_item(u"PaperKindMode_mk_color", 1), long_item(u"ColorCorrectMode", 1)},
         2,
         180,
         false,
         0},
        {"colour, Matte Black Heavy Flat: colour printing keeps the gamma",
         256,
         {long_item(u"PaperKindMode_mk_color", 3)},
         0,
         180,
         false,
         0},
        {"mono, Photo Black: code 7 and the mono gamma",
         -256,
         {long_item(u"CartrigeOpt", 1), long_item(u"PaperKindMode_pk_mono", 1),
          long_item(u"MonoGammaMode_360", 2), long_item(u"GammaMode_360", 1)},
         7,
         0,
         true,
         200},
        {"mono, Matte Black Bond: code 4 and the gamma",
         -4,
         {long_item(u"GammaMode_360", 1), long_item(u"MonoGammaMode_360", 2)},
         4,
         220,
         false,
         0},
        {"mono, Matte Black Heavy Flat: code 7 and the mono gamma",
         -4,
         {long_item(u"PaperKindMode_mk_mono", 3), long_item(u"MonoGammaMode_360", 4)},
         7,
         0,
         true,
         240},
        {"mono, gamma index beyond its list", -4, {long_item(u"GammaMode_360", 2)}, 4, 0, false, 0},
    };
    // In mono, Photo Black and Matte Black kind 3 give code 7 with gamma 0 and pass the gamma
    // through the option (MonoGammaMode_360 2 gives 200, 4 gives 240); Matte Black Bond keeps code
    // 4 and the ordinary gamma. A gamma index past its list gives 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot({.color_value = c.color_value, .items = c.items});
        device->begin_picture(nullptr);
        Print_Job_Settings job{};
        // The job settings are filled before the page settings, in the same order as the full
        // print-module run below.
        device->fill_job_settings(&job);
        Print_Page_Settings page{};
        device->fill_page_settings(&page);
        EXPECT_EQ(page.tag, 3);
        EXPECT_EQ(page.color_mode, c.color_mode);
        EXPECT_EQ(page.page_marker, 3);
        EXPECT_EQ(page.gamma, c.gamma);
        // fill_page_settings leaves the option link null in every row.
        EXPECT_EQ(page.mono_gamma_option, nullptr);
        Print_Page_Settings rest = page;
        rest.tag = 0;
        rest.color_mode = rest.page_marker = rest.gamma = 0;
        // Clearing the checked fields and requiring all_zero shows the page record has no other
        // field written.
        EXPECT_TRUE(all_zero(rest));

        // complete_page_settings points the page at the caller's option only for the mono-gamma
        // papers, so the option must outlive every use of the page record.
        Print_Mono_Gamma_Option option{};
        complete_page_settings(*device, page, option);
        EXPECT_EQ(page.mono_gamma_option != nullptr, c.mono_option);
        if (c.mono_option) {
            EXPECT_EQ(page.mono_gamma_option, &option);
            // A linked option always has kind 1, and all its other bytes stay 0.
            EXPECT_EQ(option.kind, 1);
            EXPECT_EQ(option.mono_gamma, c.mono_gamma);
            Print_Mono_Gamma_Option rest_option = option;
            rest_option.kind = rest_option.mono_gamma = 0;
            EXPECT_TRUE(all_zero(rest_option));
        }
    }
}

// --- The stand-in print module accepts the records ----------------------------

std::string captured_output;

// Output callback given to the module: appends each chunk to captured_output and returns 1; the
// test clears the buffer before each job and checks it is non-empty after init_page.
std::int32_t capture_output(void*, const void* bytes, std::int32_t count) {
    captured_output.append(static_cast<const char*>(bytes), static_cast<std::size_t>(count));
    return 1;
}

// The stand-in's reason for its last refusal.
class Print_Module_Rejection {
  public:
    // Holds its own reference to V_PMOD01.DLL in the installed folder for the whole test; m_module
    // is null if LoadLibraryW fails.
    Print_Module_Rejection()
        : m_module(LoadLibraryW((installed_print_module_folder() + u"V_PMOD01.DLL").c_str())) {}
    ~Print_Module_Rejection() {
        if (m_module)
            FreeLibrary(m_module);
    }
    // Copying is deleted because the destructor frees the handle, and two copies would free it
    // twice.
    Print_Module_Rejection(const Print_Module_Rejection&) = delete;
    Print_Module_Rejection& operator=(const Print_Module_Rejection&) = delete;

    // Looks up the PrintModuleTest_LastRejection export on each call; without the module or the
    // export it returns a fixed text, so a failing assertion still prints something.
    std::string last() const {
        using Last_Rejection = const char* (*)();
        // GetProcAddress returns a generic function pointer, which is cast through void (*)() to
        // the query's type.
        const auto query = m_module
                               ? reinterpret_cast<Last_Rejection>(reinterpret_cast<void (*)()>(
                                     GetProcAddress(m_module, "PrintModuleTest_LastRejection")))
                               : nullptr;
        return query ? query() : "no rejection query";
    }

  private:
    HMODULE m_module;
};

TEST_F(Print_Records, StandInPrintModuleAcceptsTheRecords) {
    // CartrigeOpt 1 is the item the Photo Black rows use throughout these tests.
    const std::vector<Custom_Item> photo_black = {long_item(u"CartrigeOpt", 1)};
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t color_value;
        float dpi;
        std::u16string source, size;
        ZT_Media_Bounds bounds;
        std::vector<Custom_Item> items;
    };
    // Printable bounds in millimetres: the A4 pair spans 209 by 296 and goes with the UserDefined
    // sizes, and the small pair goes with the named sizes.
    const ZT_Media_Bounds a4{0.0f, 209.0f, 0.0f, 296.0f};
    const ZT_Media_Bounds small{0.0f, 20.0f, 0.0f, 10.0f};
    const Case cases[] = {
        {"A4 roll, 32-bit colour, 720 dpi, Photo Black", ZT_Color_System_RGB_32, 256, 720, u"P0",
         u"A4_Roll_Paper_Portrait", small, photo_black},
        {"A1 save roll on a 44-inch printer, 8-bit grey, 360 dpi, mono gamma paper",
         ZT_Color_System_Indexed_8,
         -256,
         360,
         u"P1",
         u"A1_Save_Roll_Paper",
         small,
         {long_item(u"Device_ID", 2), long_item(u"PaperKindMode_mk_mono", 3),
          long_item(u"MonoGammaMode_360", 1)}},
        {"UserDefined borderless, 8-bit colour mode, 720 dpi",
         ZT_Color_System_Indexed_8,
         4,
         720,
         u"P2",
         u"User-Custom 1",
         a4,
         {long_item(u"Color8Mode", 1), long_item(u"CartrigeOpt", 1)}},
        {"A2 borderless on a 44-inch printer, bitonal, 360 dpi",
         ZT_Color_System_Bitonal,
         -4,
         360,
         u"P2",
         u"A2_Roll_Borderless_Landscape",
         small,
         {long_item(u"Device_ID", 3)}},
        {"UserDefined manual feed, 32-bit grey, 360 dpi, Photo Black",
         ZT_Color_System_RGB_32,
         -4,
         360,
         u"P3",
         u"User-1",
         a4,
         {long_item(u"CartrigeOpt", 1), long_item(u"PaperKindMode_pk_mono", 2),
          long_item(u"InkDensity_360", -50), long_item(u"VacuumIndex_360", 4),
          long_item(u"BothSideProcess_360", 1)}},
    };
    // fill_job_info copies the user and computer names, so they are set before any record is
    // filled.
    win32::testing::set_user_name(u"plotter");
    win32::testing::set_computer_name(u"PLOTROOM");
    // Created once, outside the loop, so that every failing call can report the module's reason.
    const Print_Module_Rejection rejection;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot({.color_system = c.system,
                     .color_value = c.color_value,
                     .resolution = {c.dpi, c.dpi},
                     .printable_bounds = c.bounds,
                     .media_size = c.size,
                     .media_source = c.source,
                     .items = c.items});
        ZT_Document_Info document{ZT_String(u"C:\\plots\\site.dwg")};
        device->begin_picture(&document);

        // The three records are filled first; complete_job_settings then links the paper
        // configuration and job information into job. All four records live until the end of the
        // iteration, past destroy_job.
        Print_Job_Settings job{};
        Print_Paper_Config config{};
        Print_Job_Info info{};
        Print_Module_Setup setup{};
        device->fill_job_settings(&job);
        device->fill_paper_config(&config);
        device->fill_job_info(&info);
        complete_job_settings(*device, job, config, info);
        device->fill_module_paths(&setup);
        // This must come after fill_module_paths, which stores print_module_write_callback in this
        // field.
        setup.output_callback = capture_output;

        // Each case gets a new Print_Module; the ASSERT stops the case if it has no entry points.
        const Print_Module module;
        const Print_Module_Entry_Points* calls = module.entry_points();
        ASSERT_NE(calls, nullptr);
        // Cleared before init_job so the check after init_page counts output from this job only.
        captured_output.clear();
        Print_Job_Handle handle = nullptr;
        // init_job returns 0 when it accepts the records and fills handle; on refusal the failure
        // message carries the module's reason.
        ASSERT_EQ(calls->init_job(&handle, &job, &setup), 0) << rejection.last();

        Print_Page_Settings page{};
        Print_Mono_Gamma_Option mono_gamma{};
        device->fill_page_settings(&page);
        // The page gets its mono gamma link before init_page, and mono_gamma stays alive until the
        // page ends.
        complete_page_settings(*device, page, mono_gamma);
        EXPECT_EQ(calls->init_page(handle, &page), 0) << rejection.last();
        EXPECT_FALSE(captured_output.empty()); // the page header
        // The page is ended before the job is destroyed.
        calls->terminate_page(handle);
        EXPECT_EQ(calls->destroy_job(handle), 0) << rejection.last();
        device->m_raster.release();
    }
}

} // namespace
