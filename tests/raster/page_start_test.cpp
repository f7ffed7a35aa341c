// Opening a page: abort object, job name, colour tables, page image, print
// module presence, media selection and the colour substitution indices.
#include "device_fixture.h"
#include "nothrow_allocation_fault.h"
#include "print_module_folder.h"

#include "print_module_buffers.h"
#include "raster_state.h"

#include "odrin/document_info.h"
#include "odrin/exception.h"
#include "win32/testing.h"

#include <imgo/testing.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Tests how begin_picture opens a raster page on a device built by the fixture. It covers taking
// the abort object and document name, deriving the print job name, picking the image depth and
// grey flags, filling the band colour table, finding colour substitution indices, picking the
// paper kinds, and failing with severe error 102. Each case builds a plot through set_up_plot and
// runs begin. It then reads the device's members and the shared raster_state. The band table is
// filled with marker first, so any entry that begin_picture leaves alone still reads (1, 2, 3).
constexpr Band_RGB marker{1, 2, 3};

// An abort object of the test's own; its query always returns 0, and OpensThePage checks only that
// the device stores this pointer.
class Test_Abort : public ZT_Abort_Progress {
  public:
    std::int32_t query(std::int32_t) override { return 0; }
};

// A page of a few hundred pixels each way.
Plot_Setup small_page(ZT_Color_System system, std::int32_t color_value = 256) {
    // A negative color_value marks a grey or monochrome page in the cases below. The default 256
    // gives a colour page.
    return {.color_system = system,
            .color_value = color_value,
            .printable_bounds = {0.0f, 20.0f, 0.0f, 10.0f}};
}

// Packs the colour as alpha, red, green, blue from the high byte down, with alpha 0xFF; for
// example, opaque(1, 2, 3) is 0xFF010203.
std::uint32_t opaque(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return 0xFF000000u | std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

class Page_Start : public Raster_Device_Test {
  protected:
    // Clears the injected allocation fault, the image storage limit and the win32 test state, so a
    // case that fails partway cannot affect the next test.
    void TearDown() override {
        nothrow_allocation_fault::clear();
        Imgo::testing::set_storage_limit(SIZE_MAX);
        win32::testing::reset();
    }

    // A new device each time: a device keeps the items a later plot lacks.
    void renew_device() {
        device = create_device();
        ASSERT_NE(device, nullptr);
        device->set_error_handler(handler);
    }

    // The order matters: the plot definition must be set before establish_configuration, which has
    // to return 0. The print module folder then points at the installed module, and the band table
    // is marked last so only begin_picture can change it.
    void set_up_plot(Plot_Setup setup) {
        renew_device();
        plot = make_plot_definition(setup);
        device->set_plotter_definition(plot.get());
        ASSERT_EQ(device->establish_configuration(), 0);
        set_print_module_folder(installed_print_module_folder());
        raster_state().page_colors.band_rgb_table.fill(marker);
    }

    // The default path gives the job name "site.dwg" that later tests expect.
    void begin(const std::u16string& document = u"C:\\plots\\site.dwg") {
        ZT_Document_Info info{ZT_String(document)};
        device->begin_picture(&info);
    }

    // Runs begin_picture expecting a severe error 102 of page start.
    ZT_Severe_Error begin_failing() {
        // Returns the thrown error by value so callers can check it after the catch. If nothing is
        // thrown, a non-fatal failure is recorded and the case loop goes on.
        try {
            begin();
        } catch (const ZT_Severe_Error& error) {
            return error;
        }
        ADD_FAILURE() << "begin_picture did not fail";
        return ZT_Severe_Error(nullptr, 0, nullptr, nullptr, nullptr);
    }

    // Every page start failure shares code 102, the function name and the revision text; only the
    // detail differs from case to case.
    void expect_page_start_error(const ZT_Severe_Error& error, std::u16string_view detail) const {
        EXPECT_EQ(error.get_code(), 102);
        EXPECT_EQ(std::u16string_view(error.get_function_name()), u"RASTER_Driver::begin_picture");
        EXPECT_EQ(std::u16string_view(error.get_detail()), detail);
        EXPECT_EQ(std::u16string_view(error.get_revision()),
                  u"$Workfile: raster $ $Revision: 37 $");
    }

    Definition_Holder plot;
};

// Uses the fixture's device rather than renew_device because the plot needs a shoebox. The local
// drafton shoebox has to outlive begin, since only its address is handed over.
TEST_F(Page_Start, OpensThePage) {
    Plot_Setup setup = small_page(ZT_Color_System_Indexed_8);
    setup.media_source = u"P3";
    setup.copies = 3;
    setup.media_size = u"A3_Manual_Feed";
    plot = make_plot_definition(setup);
    ZT_Drafton_Shoebox drafton;
    const ZT_Smart_Pointer<ZT_Abort_Progress> abort(new Test_Abort());
    drafton.set_abort_object(abort);
    plot->get_shoebox()->set_drafton_shoebox(&drafton);
    device->set_plotter_definition(plot.get());
    ASSERT_EQ(device->establish_configuration(), 0);
    set_print_module_folder(installed_print_module_folder());
    // current_driver, m_write_failed and m_image_serial start with values that begin_picture must
    // clear or replace.
    raster_state().current_driver = device.get();
    device->m_write_failed = true;
    device->m_image_serial = -1;
    const win32::testing::MessageBoxRecorder boxes;

    begin();

    // The abort object comes from the drafton shoebox, the serial moves from -1 to 1, and the
    // recorder confirms that a successful start shows no message box.
    EXPECT_EQ(device->m_abort_object, abort.get());
    EXPECT_EQ(raster_state().current_driver, nullptr);
    EXPECT_EQ(device->m_image_serial, 1); // steps over 0
    EXPECT_FALSE(device->m_write_failed);
    EXPECT_EQ(device->m_plotter_io->get_document_name(), u"C:\\plots\\site.dwg");
    EXPECT_TRUE(boxes.calls().empty());

    ASSERT_TRUE(device->m_raster.has_context());
    // The image is one pixel larger than the window each way, and an indexed 8-bit page gives an
    // 8-bit image.
    EXPECT_EQ(device->m_raster.get_width(), device->m_window_width + 1);
    EXPECT_EQ(device->m_raster.get_height(), device->m_window_height + 1);
    EXPECT_EQ(device->m_raster.get_image()->bits(), 8);

    // These values are read from the setup: source "P3" gives 3, "A3_Manual_Feed" gives size index
    // 1, the positive colour value gives colour print, and copies pass through as 3.
    EXPECT_EQ(device->m_paper_source, 3);
    EXPECT_EQ(device->m_paper_size_index, 1);
    EXPECT_EQ(device->m_color_print, 1);
    EXPECT_EQ(device->m_copies, 3);
}

// The job name is the file name of the document with its extension replaced by ".dwg", in the ANSI
// code page, kept to 126 bytes. For example, 130 'a' plus ".dwg" gives 134 bytes and is cut to 126
// 'a', while 122 'b' plus ".dwg" is exactly 126.
TEST_F(Page_Start, JobNameIsTheDrawingsFileNameAsDwg) {
    struct Case {
        const char* name;
        std::u16string document;
        UINT ansi_code_page;
        std::string job_name;
    };
    // 63 of these characters make exactly 126 bytes. With an extra "a" in front, 1 + 126 would be
    // 127 bytes, so the last character is dropped whole and the name is 125 bytes.
    const std::u16string drawing_signs(63, u'\u56F3'); // two bytes each in code page 932
    const Case cases[] = {
        {"path with extension", u"C:\\plots\\site.dwg", 1252, "site.dwg"},
        {"path without extension", u"C:\\x\\abc", 1252, "abc.dwg"},
        {"other extension", u"plan.dxf", 1252, "plan.dwg"},
        {"empty path", u"", 1252, ".dwg"},
        {"folder only", u"C:\\plots\\", 1252, ".dwg"},
        {"130 characters: cut at 126 bytes", u"C:\\" + std::u16string(130, u'a') + u".dwg", 1252,
         std::string(126, 'a')},
        {"122 characters: .dwg just fits", std::u16string(122, u'b'), 1252,
         std::string(122, 'b') + ".dwg"},
        {"code page 1252", u"D:\\R\u00E9sum\u00E9.dwg", 1252, "R\xE9sum\xE9.dwg"},
        {"not in code page 1252", u"\u56F3.dwg", 1252, "?.dwg"},
        {"double bytes fill 126 bytes", drawing_signs, 932,
         [] {
             std::string bytes;
             for (int i = 0; i < 63; ++i)
                 bytes += "\x90\x7D";
             return bytes;
         }()},
        {"a double byte character is never split", u"a" + drawing_signs, 932,
         [] {
             std::string bytes = "a";
             for (int i = 0; i < 62; ++i)
                 bytes += "\x90\x7D";
             return bytes;
         }()},
    };
    // One plot is reused for all cases, because begin_picture is called again each time and
    // rewrites the job name.
    set_up_plot(small_page(ZT_Color_System_RGB_32));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32::testing::set_ansi_code_page(c.ansi_code_page);
        begin(c.document);
        EXPECT_EQ(std::string(raster_state().print_texts.print_job_name), c.job_name);
    }
    // A null document info gives the name of an empty path, ".dwg".
    device->begin_picture(nullptr);
    EXPECT_EQ(std::string(raster_state().print_texts.print_job_name), ".dwg");
}

TEST_F(Page_Start, ImageModelAndGreyFlagsFollowTheColourSystem) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t color_value;
        std::array<std::int32_t, 3> codes;
        int bits;
        int grey_output;
        int palette_greyed;
    };
    // The negative value turns on grey output for a 32-bit page but palette greying for an 8-bit
    // page. A bitonal page sets neither flag.
    const Case cases[] = {
        {"32-bit colour", ZT_Color_System_RGB_32, 256, {3, 3, 3}, 32, 0, 0},
        {"32-bit grey", ZT_Color_System_RGB_32, -256, {3, 3, 3}, 32, 1, 0},
        {"8-bit colour", ZT_Color_System_Indexed_8, 4, {1, 1, 3}, 8, 0, 0},
        {"8-bit grey", ZT_Color_System_Indexed_8, -4, {1, 1, 3}, 8, 0, 1},
        {"bitonal", ZT_Color_System_Bitonal, -256, {0, 0, 3}, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot(small_page(c.system, c.color_value));
        // Both flags start at 7 to prove that begin_picture writes each of them.
        raster_state().page_colors.grey_output = 7;
        raster_state().page_colors.palette_greyed = 7;
        begin();
        EXPECT_EQ(device->m_image_model_codes, c.codes);
        ASSERT_TRUE(device->m_raster.has_context());
        EXPECT_EQ(device->m_raster.get_image()->bits(), c.bits);
        EXPECT_EQ(raster_state().page_colors.grey_output, c.grey_output);
        EXPECT_EQ(raster_state().page_colors.palette_greyed, c.palette_greyed);
        // Only an indexed 8-bit page fills the band table; the other systems leave the marker in
        // place.
        if (c.system != ZT_Color_System_Indexed_8) {
            EXPECT_EQ(raster_state().page_colors.band_rgb_table[0], marker);
            EXPECT_EQ(raster_state().page_colors.band_rgb_table[255], marker);
        }
    }
}

// The expected greys agree with weights of 30, 59 and 11 per hundred, truncated: 255 * 30 / 100 =
// 76 for red and 255 * 11 / 100 = 28 for blue. (200, 200, 200) stays the same.
TEST_F(Page_Start, GreyEightBitPageSendsGreysAndKeepsTrueColoursInTheImage) {
    set_up_plot(small_page(ZT_Color_System_Indexed_8, -256));
    device->m_palette.set_entry(10, opaque(255, 0, 0));
    device->m_palette.set_entry(11, opaque(0, 0, 255));
    device->m_palette.set_entry(12, opaque(200, 200, 200));
    begin();
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[10], (Band_RGB{76, 76, 76}));
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[11], (Band_RGB{28, 28, 28}));
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[12], (Band_RGB{200, 200, 200}));
    // The image palette has 256 entries and keeps the true colours, not the greys, with alpha 255.
    const auto palette = device->m_raster.get_image()->palette();
    ASSERT_EQ(palette.size(), 256u);
    EXPECT_EQ(palette[10].r, 255);
    EXPECT_EQ(palette[10].b, 0);
    EXPECT_EQ(palette[10].a, 255);
    EXPECT_EQ(palette[11].b, 255);
}

// Each band table entry equals the red, green and blue bytes of the palette entry, with alpha
// ignored. The image palette entry for 10 gets alpha 0xFF even though the device palette held
// alpha 0.
TEST_F(Page_Start, ColourEightBitPageSendsThePaletteOpaque) {
    set_up_plot(small_page(ZT_Color_System_Indexed_8));
    device->m_palette.set_entry(10, 0x00123456); // alpha 0 in the palette
    begin();
    for (std::int32_t i = 0; i < 256; ++i) {
        const std::uint32_t entry = device->m_palette.get_entry(i);
        const Band_RGB expected{static_cast<std::int32_t>(entry >> 16 & 0xFF),
                                static_cast<std::int32_t>(entry >> 8 & 0xFF),
                                static_cast<std::int32_t>(entry & 0xFF)};
        EXPECT_EQ(raster_state().page_colors.band_rgb_table[i], expected) << "entry " << i;
    }
    const Imgo::RgbColor image_entry = device->m_raster.get_image()->palette()[10];
    EXPECT_EQ(image_entry.r, 0x12);
    EXPECT_EQ(image_entry.g, 0x34);
    EXPECT_EQ(image_entry.b, 0x56);
    EXPECT_EQ(image_entry.a, 0xFF);
}

// Compare colour (1, 2, 3) at palette entry 3, swap colour (4, 5, 6); neither
// is a colour of the cube or the grey ramp.
class Colour_Substitution : public Page_Start {
  protected:
    // The compare and swap items hold red in the low byte: 0x030201 is (1, 2, 3) and 0x060504 is
    // (4, 5, 6). With enabled set to false, row one is switched off.
    static std::vector<Custom_Item> row_one_items(bool enabled = true) {
        return {{u"RASTER_ChangeColor", true},
                {u"RASTER_ConvertColor1", enabled},
                {u"RASTER_RGB_Compare1_IndexColor", 0x030201},
                {u"RASTER_RGB_Swap1_IndexColor", 0x060504}};
    }

    // Entry 3 holds the compare colour. swap_index and black_index start at 9, so any value the
    // search writes shows up.
    void set_up_substitution(std::vector<Custom_Item> items,
                             ZT_Color_System system = ZT_Color_System_Indexed_8) {
        Plot_Setup setup = small_page(system);
        setup.items = std::move(items);
        set_up_plot(setup);
        device->m_palette.set_entry(3, opaque(1, 2, 3));
        device->m_swap_index = {9, 9, 9};
        device->m_black_index = 9;
    }
};

// The swap colour is at entry 5, so it is found there. Rows two and three have no items and come
// out as -1, and the all-to-black index is not touched.
TEST_F(Colour_Substitution, SwapColourFoundInTheBandTable) {
    set_up_substitution(row_one_items());
    device->m_palette.set_entry(5, opaque(4, 5, 6));
    begin();
    // The compare colour's entry is not written.
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[3], marker);
    EXPECT_EQ(device->m_compare_index, (std::array<std::int32_t, 3>{3, -1, -1}));
    EXPECT_EQ(device->m_swap_index, (std::array<std::int32_t, 3>{5, -1, -1}));
    EXPECT_EQ(device->m_black_index, 9);
}

// When no entry holds the swap colour, the compare entry is given the swap colour in the band
// table, and the swap index points back at it.
TEST_F(Colour_Substitution, MissingSwapColourIsWrittenOverTheCompareEntry) {
    set_up_substitution(row_one_items());
    begin();
    EXPECT_EQ(raster_state().page_colors.band_rgb_table[3], (Band_RGB{4, 5, 6}));
    EXPECT_EQ(device->m_compare_index[0], 3);
    EXPECT_EQ(device->m_swap_index[0], 3);
}

TEST_F(Colour_Substitution, SwapIndexIsSearchedInTheBandTableNotThePalette) {
    struct Case {
        const char* name;
        std::int32_t color_value; // negative: grey page
        std::uint32_t swap_item;
        std::int32_t swap_index;
    };
    // Grey page: entry 6 (100, 0, 0) shows as (30, 30, 30) before the palette's
    // own (30, 30, 30) at 8. Colour page: entry 3 still shows the swap colour
    // an earlier page wrote over it, before the palette's (4, 5, 6) at 5.
    const Case cases[] = {{"grey page", -256, 0x1E1E1E, 6},
                          {"after an earlier page", 256, 0x060504, 3}};
    // The palette is filled with white, so only the entries set below can match a search.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot_Setup setup = small_page(ZT_Color_System_Indexed_8, c.color_value);
        setup.items = row_one_items();
        // Replaces the default swap item with the colour this case searches for.
        setup.items.back() = {u"RASTER_RGB_Swap1_IndexColor",
                              static_cast<std::int32_t>(c.swap_item)};
        set_up_plot(setup);
        for (std::int32_t i = 0; i < ZT_Palette::entry_count; ++i)
            device->m_palette.set_entry(i, opaque(255, 255, 255));
        device->m_palette.set_entry(3, opaque(1, 2, 3));
        device->m_palette.set_entry(5, opaque(4, 5, 6));
        device->m_palette.set_entry(6, opaque(100, 0, 0));
        device->m_palette.set_entry(8, opaque(30, 30, 30));
        // Stands for an earlier page that wrote the swap colour over entry 3. The colour page
        // keeps it; the grey page rewrites the table with greys.
        raster_state().page_colors.band_rgb_table[3] = {4, 5, 6};
        begin();
        EXPECT_EQ(device->m_compare_index[0], 3);
        EXPECT_EQ(device->m_swap_index[0], c.swap_index);
    }
}

// Changing entry 3 to (7, 7, 7) leaves no entry with the compare colour, so the row gets -1 for
// both compare and swap.
TEST_F(Colour_Substitution, CompareColourNotInThePaletteEndsTheRow) {
    set_up_substitution(row_one_items());
    device->m_palette.set_entry(3, opaque(7, 7, 7));
    begin();
    EXPECT_EQ(device->m_compare_index[0], -1);
    EXPECT_EQ(device->m_swap_index[0], -1);
}

TEST_F(Colour_Substitution, IndicesAreOnlySearchedForEightBitPagesWithSubstitutionOn) {
    struct Case {
        const char* name;
        std::vector<Custom_Item> items;
        ZT_Color_System system;
    };
    // Each case misses one condition: the items that turn on substitution, or an indexed 8-bit
    // page.
    const Case cases[] = {
        {"substitution off", {}, ZT_Color_System_Indexed_8},
        {"32-bit page", row_one_items(), ZT_Color_System_RGB_32},
        {"bitonal page", row_one_items(), ZT_Color_System_Bitonal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_substitution(c.items, c.system);
        // The compare indices start at 5, and begin_picture must still reset them to -1 when it
        // skips the search; swap and black keep their 9.
        device->m_compare_index = {5, 5, 5};
        begin();
        EXPECT_EQ(device->m_compare_index, (std::array<std::int32_t, 3>{-1, -1, -1}));
        EXPECT_EQ(device->m_swap_index, (std::array<std::int32_t, 3>{9, 9, 9}));
        EXPECT_EQ(device->m_black_index, 9);
    }
}

TEST_F(Colour_Substitution, AllToBlackFindsTheFirstBlackEntry) {
    struct Case {
        const char* name;
        std::int32_t black_entry; // -1: no black entry
        std::int32_t black_index;
    };
    // With no black entry, the test expects index 1.
    const Case cases[] = {{"black at 7", 7, 7}, {"no black entry", -1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only all-to-black is switched on, so neither the compare indices nor the swap indices
        // are searched.
        set_up_substitution({{u"RASTER_ChangeColor", true}, {u"RASTER_Draw2Black", true}});
        for (std::int32_t i = 0; i < 256; ++i)
            device->m_palette.set_entry(i, opaque(255, 255, 255));
        if (c.black_entry >= 0)
            device->m_palette.set_entry(c.black_entry, opaque(0, 0, 0));
        begin();
        EXPECT_EQ(device->m_black_index, c.black_index);
        EXPECT_EQ(device->m_swap_index, (std::array<std::int32_t, 3>{9, 9, 9}));
        EXPECT_EQ(device->m_compare_index, (std::array<std::int32_t, 3>{-1, -1, -1}));
    }
}

TEST_F(Page_Start, PaperKindsFollowTheColourFlag) {
    struct Case {
        const char* name;
        std::int32_t color_value;
        std::int32_t mk_kind;
        std::int32_t pk_kind;
    };
    // A colour page takes the two "color" items, 1 and 3, and a monochrome page takes the "mono"
    // items, 2 and 4.
    const Case cases[] = {{"colour", 256, 1, 3}, {"monochrome", -256, 2, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Plot_Setup setup = small_page(ZT_Color_System_RGB_32, c.color_value);
        setup.items = {{u"PaperKindMode_mk_color", 1},
                       {u"PaperKindMode_mk_mono", 2},
                       {u"PaperKindMode_pk_color", 3},
                       {u"PaperKindMode_pk_mono", 4}};
        set_up_plot(setup);
        begin();
        EXPECT_EQ(device->m_mk_kind, c.mk_kind);
        EXPECT_EQ(device->m_pk_kind, c.pk_kind);
    }
}

// Setting the colour system to 3 after configuration gives begin_picture a system it does not
// accept. The error comes after the job name has been set and current_driver has been cleared, but
// before any image exists.
TEST_F(Page_Start, UnknownColourSystemFailsBeforeThePageImage) {
    set_up_plot(small_page(ZT_Color_System_RGB_32));
    device->m_color_system = static_cast<ZT_Color_System>(3);
    raster_state().current_driver = device.get();
    const ZT_Severe_Error error = begin_failing();
    expect_page_start_error(error, u"Invalid color system or palette depth");
    EXPECT_EQ(raster_state().current_driver, nullptr);
    EXPECT_EQ(std::string(raster_state().print_texts.print_job_name), "site.dwg");
    EXPECT_FALSE(device->m_raster.has_image());
}

// sizeof(Imgo::Image) and sizeof(Imgo::ImageContext) single out the
// allocations of the image and of its write context.
TEST_F(Page_Start, PageImageFailuresReleaseTheImage) {
    // The two sizes must differ so that failing the next allocation of one size hits only the
    // image or only its write context.
    static_assert(sizeof(Imgo::Image) != sizeof(Imgo::ImageContext));
    struct Case {
        const char* name;
        std::size_t failing_allocation; // 0: the storage is refused instead
        std::u16string detail;
    };
    const Case cases[] = {
        {"no image", sizeof(Imgo::Image), u"Image Engine main image creation failure"},
        {"no storage: image invalid", 0, u"Image Engine: Image is invalid"},
        {"no write context", sizeof(Imgo::ImageContext),
         u"Image Engine make write context failure"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up_plot(small_page(ZT_Color_System_RGB_32));
        device->m_write_failed = true;
        if (c.failing_allocation != 0)
            nothrow_allocation_fault::fail_next_of_size(c.failing_allocation);
        else
            Imgo::testing::set_storage_limit(Imgo::testing::live_storage_bytes());
        const ZT_Severe_Error error = begin_failing();
        Imgo::testing::set_storage_limit(SIZE_MAX);
        // Confirms that the injected fault was really used, so the failure comes from the
        // allocation this case chose.
        EXPECT_EQ(nothrow_allocation_fault::has_failed(), c.failing_allocation != 0);
        nothrow_allocation_fault::clear();
        expect_page_start_error(error, c.detail);
        EXPECT_FALSE(device->m_raster.has_image());
        // m_write_failed stays true, so a failed image does not start the document.
        EXPECT_TRUE(device->m_write_failed); // the document was not started
    }
}

TEST_F(Page_Start, MissingPrintModuleIsShownAndFails) {
    set_up_plot(small_page(ZT_Color_System_Indexed_8));
    // This folder does not exist, so the print module cannot be found.
    set_print_module_folder(u"C:\\no such host\\drv\\");
    device->m_write_failed = true;
    const win32::testing::MessageBoxRecorder boxes;
    const ZT_Severe_Error error = begin_failing();
    expect_page_start_error(error, u"");
    // Exactly one ownerless error box with an OK button is shown before the error is thrown, and
    // the error detail is empty.
    ASSERT_EQ(boxes.calls().size(), 1u);
    const win32::MessageBoxCall& box = boxes.calls()[0];
    EXPECT_EQ(box.owner, nullptr);
    EXPECT_EQ(box.text, u"V_PMOD01.DLL has not been installed.");
    EXPECT_EQ(box.caption, u"Serious Drafton error");
    EXPECT_EQ(box.type & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(box.type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
    // The image was made before the module check, so it is still held when the error is thrown.
    EXPECT_TRUE(device->m_raster.has_image()); // kept until the device releases it
    EXPECT_TRUE(device->m_write_failed);
}

} // namespace
