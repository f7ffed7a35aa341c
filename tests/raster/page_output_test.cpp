// Page output end to end: the page image through the installed stand-in
// print module onto the plot output, with copies, cancel and every failure
// of the job, and what each leaves behind.
#include "page_output_fixture.h"

#include "child_process.h"
#include "copies_spool.h"
#include "nothrow_allocation_fault.h"
#include "print_module_folder.h"
#include "progress_window.h"
#include "pwg_decoder.h"
#include "raster_state.h"
#include "resdll/resource.h"

#include "odrin/exception.h"
#include "odrin/plotter_io.h"
#include "win32/automation.h"
#include "win32/module.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using Fail_Call = int (*)(const char*, int, std::int32_t);
using Clear_Faults = void (*)();
using Last_Rejection = const char* (*)();

// What the page showed while its rows were sent.
struct Window_Seen {
    HWND window = nullptr;
    // Image id of a picture control other than the logo; it stays empty when the window shows
    // none.
    std::optional<int> picture;
    std::u16string caption;
    std::u16string copies_text;
};

class Page_Output_End_To_End : public Page_Output_Test {
  protected:
    void SetUp() override {
        Page_Output_Test::SetUp();
        // The test loads the installed print module as well, so its test-only exports can inject
        // call failures and report rejections. TearDown frees it.
        module = LoadLibraryW((installed_print_module_folder() + u"V_PMOD01.DLL").c_str());
        ASSERT_NE(module, nullptr);
        fail_call = control<Fail_Call>("PrintModuleTest_FailCall");
        clear_faults = control<Clear_Faults>("PrintModuleTest_ClearFaults");
        last_rejection = control<Last_Rejection>("PrintModuleTest_LastRejection");
        // Faults left in the loaded module from an earlier test are cleared before this one
        // starts.
        clear_faults();
        // Each cancel poll may snapshot the progress window, so tests can check what it showed
        // while rows were sent.
        abort->on_cancel_poll = [this] { look_at_window(); };
    }
    void TearDown() override {
        // Both are checked because SetUp can stop at a failed assertion before setting them.
        if (clear_faults)
            clear_faults();
        if (module)
            FreeLibrary(module);
        Page_Output_Test::TearDown();
    }
    template <typename Function> Function control(const char* name) {
        // Looks up the named export of the loaded print module and casts it to the caller's
        // function pointer type.
        return reinterpret_cast<Function>(
            reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
    }
    void look_at_window() {
        // Only the first poll that finds a window records it; later polls return at once, so the
        // snapshot shows the window as first seen.
        if (raster_state().progress.progress_window == nullptr || seen.window != nullptr)
            return;
        seen.window = raster_state().progress.progress_window;
        // When several image controls are not the logo, the last one listed is kept.
        for (const auto& state :
             win32::automation::controls(raster_state().progress.progress_window))
            if (state.image_id && *state.image_id != IDB_LOGO)
                seen.picture = state.image_id;
        // GetWindowTextW cuts the caption to 127 characters plus the terminator.
        WCHAR caption[128] = {};
        GetWindowTextW(raster_state().progress.progress_window, caption, 128);
        seen.caption = caption;
        seen.copies_text =
            win32::automation::control(raster_state().progress.progress_window, IDC_COPIES_TEXT)
                ->text;
    }
    // The page ends with nothing of it left open.
    void expect_page_ended() {
        // Checks everything end_picture takes on: the abort object, image, plot output, spool file
        // and chunk table, and progress window.
        EXPECT_EQ(device->m_abort_object, nullptr);
        EXPECT_FALSE(device->m_raster.has_image());
        EXPECT_FALSE(device->m_plotter_io->is_open());
        EXPECT_FALSE(raster_state().spool.spool_file.is_open());
        EXPECT_FALSE(raster_state().spool.spool_chunk_sizes);
        EXPECT_EQ(raster_state().progress.progress_window, nullptr);
        // IsWindow on the recorded handle shows the window was destroyed, not only forgotten by
        // the raster state.
        if (seen.window != nullptr) {
            EXPECT_FALSE(IsWindow(seen.window)) << "the progress window is destroyed";
        }
    }
    // The page ends with its spool creation failure.
    void end_without_a_spool() {
        // end_picture must throw ZT_Error 104 with the spool creation text; returning normally is
        // itself a failure.
        try {
            device->end_picture();
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 104);
            EXPECT_EQ(std::u16string(error.get_detail()), u"Print spool file creation failure");
        }
    }
    // Each copy is a whole job: the printed bytes are `copies` equal parts,
    // and the first decodes as one page.
    std::optional<Decoded_Page> printed_copies(std::size_t copies) const {
        const std::string bytes = printed();
        // Empty output, or a size that does not divide by the copies, fails at once; for example,
        // 2 copies need an even byte count.
        if (bytes.empty() || bytes.size() % copies != 0) {
            ADD_FAILURE() << bytes.size() << " bytes are not " << copies << " copies";
            return std::nullopt;
        }
        const std::size_t copy_size = bytes.size() / copies;
        // With 3 copies of 100 bytes, bytes 100 to 199 and 200 to 299 are each compared with bytes
        // 0 to 99.
        for (std::size_t copy = 1; copy < copies; ++copy)
            EXPECT_EQ(bytes.substr(copy * copy_size, copy_size), bytes.substr(0, copy_size))
                << "copy " << copy + 1 << " is copy 1 byte for byte";
        // Only the first copy is decoded as PWG, and it must hold exactly one page.
        const auto pages =
            decode_pwg(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + copy_size));
        if (pages.size() != 1) {
            ADD_FAILURE() << "a copy holds " << pages.size() << " pages";
            return std::nullopt;
        }
        return pages[0];
    }

    HMODULE module = nullptr;
    Fail_Call fail_call = nullptr;
    Clear_Faults clear_faults = nullptr;
    Last_Rejection last_rejection = nullptr;
    Window_Seen seen;
};

// Reads the whole file as bytes; a file that does not open gives an empty string.
std::string contents_of(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// A small page at 360 dpi: 14 rows of 28 pixels are sent onto a printable
// area of 42 by 28 dots.
constexpr Page_Setup small_page{.width = 2.0f, .height = 1.0f};

// Keeps the small page and changes only the copies and output name; no name means the fixture's
// spool folder.
Page_Setup with_copies(std::int32_t copies, std::optional<std::u16string> output_name = {}) {
    Page_Setup setup = small_page;
    setup.copies = copies;
    setup.output_name = std::move(output_name);
    return setup;
}

TEST_F(Page_Output_End_To_End, PrintsThePageAndItsCopiesFromTheSpool) {
    prepare_printed_page(with_copies(2));
    ASSERT_EQ(device->m_window_height, 14);
    ASSERT_EQ(device->m_band_width, 28);
    // Stored white is printed black.
    for (std::int32_t x = 0; x < 4; ++x)
        device->m_raster.put32(x, 0, 0x00FFFFFFu);
    device->end_picture();
    EXPECT_STREQ(last_rejection(), "");

    const std::optional<Decoded_Page> copy = printed_copies(2);
    ASSERT_TRUE(copy);
    const Decoded_Page& page = *copy;
    EXPECT_EQ(page.header.cupsWidth, 42u);
    EXPECT_EQ(page.header.cupsHeight, 28u);
    const unsigned pixel_bytes = page.header.cupsBitsPerPixel / 8;
    // Offsets into a row are in bytes. The four white pixels stored at the start of row 0 come out
    // as 0, and pixel 4 at 4 * bytes per pixel is 255.
    EXPECT_EQ(page.rows[0][0], 0) << "drawn";
    EXPECT_EQ(page.rows[0][4 * pixel_bytes], 255) << "blank paper";
    EXPECT_EQ(page.rows[1][0], 255);
    // With 2 copies to the printer, the spool is kept, and the window shows the plotter picture
    // and the copy count in its caption.
    EXPECT_TRUE(std::filesystem::exists(spool_path())) << "the spool stays on disk";
    EXPECT_EQ(seen.picture, IDB_PLOTTER);
    EXPECT_EQ(seen.caption, u"Print Spool Status (2 Copies)");
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, CopiesNeedThePrinterAndMoreThanOneCopy) {
    struct Case {
        const char* name;
        Page_Setup setup;
        std::size_t pages;
        bool spooled;
        int picture;
    };
    const std::u16string file = u"page.prn";
    // Copies are spooled and replayed only for a printer port and more than one copy. A named file
    // gets one copy and the folders picture, and 0 or -2 copies print once.
    const Case cases[] = {
        {"three copies to the printer", with_copies(3), 3, true, IDB_PLOTTER},
        {"three copies to a file", with_copies(3, file), 1, false, IDB_FOLDERS},
        {"no copies", with_copies(0), 1, false, IDB_PLOTTER},
        {"negative copies", with_copies(-2), 1, false, IDB_PLOTTER},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with no recorded window and no spool file, so an earlier case cannot
        // make it pass.
        seen = {};
        std::filesystem::remove(spool_path());
        Page_Setup setup = c.setup;
        // A case's file name is placed inside the fixture's folder, so that file gets the output.
        if (setup.output_name)
            setup.output_name = spool_folder_name() + *setup.output_name;
        prepare_printed_page(setup);
        device->end_picture();
        EXPECT_TRUE(printed_copies(c.pages));
        EXPECT_EQ(std::filesystem::exists(spool_path()), c.spooled);
        EXPECT_EQ(seen.picture, c.picture);
        // A single copy shows "Current Page" in place of a copy count.
        if (c.pages == 1) {
            EXPECT_EQ(seen.copies_text, u"Current Page");
        }
        expect_page_ended();
    }
}

TEST_F(Page_Output_End_To_End, OutputNameLongerThan259CharactersPrintsNothing) {
    const std::u16string folder = spool_folder_name();
    // The folder must leave room for the name to be padded to exactly 260 characters.
    ASSERT_LT(folder.size(), 250u);
    // 260 characters: a folder name and a file name whose parts each fit.
    const std::u16string name =
        folder + std::u16string(250 - folder.size(), u'f') + u"\\" + std::u16string(9, u'p');
    ASSERT_EQ(name.size(), 260u);
    prepare_printed_page(with_copies(2, name));
    try {
        device->end_picture();
        ADD_FAILURE() << "no error";
    } catch (const ZT_Error& error) {
        EXPECT_EQ(error.get_code(), 104);
        EXPECT_EQ(std::u16string(error.get_detail()), u"The plot output name is too long.");
    }
    // The name is refused before the plot output or spool is written.
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(std::filesystem::exists(spool_path()));
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, SpoolFaultsEndThePageWithTheirText) {
    struct Case {
        const char* name;
        std::function<void()> fault;
        std::u16string detail;
    };
    const Case cases[] = {
        {"a spool write fails", [] { win32::testing::fail_write_at(1); },
         u"Print spool file write failure"},
        {"a spool read comes back short", [] { win32::testing::short_read_at(1, 1); },
         u"Print spool file read failure"},
        {"no chunk table",
         [&] {
             // The armed size is window height plus 10 int32 entries: (14 + 10) * 4 = 96 bytes on
             // the small page. The next nothrow allocation of 96 bytes fails, whichever allocation
             // that is.
             nothrow_allocation_fault::fail_next_of_size(
                 (static_cast<std::size_t>(device->m_window_height) + 10) * sizeof(std::int32_t));
         },
         u"INTERNAL ERROR - Memory allocation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prepare_printed_page(with_copies(2));
        c.fault();
        try {
            device->end_picture();
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 104);
            EXPECT_EQ(std::u16string(error.get_detail()), c.detail);
        }
        // Both fault seams are disarmed before the next case prepares its page, so an unspent
        // fault cannot hit that case.
        win32::testing::reset();
        nothrow_allocation_fault::clear();
        expect_page_ended();
    }
}

TEST_F(Page_Output_End_To_End, EmptyOutputNameSpoolsInTheCurrentFolder) {
    const std::filesystem::path previous = std::filesystem::current_path();
    // An empty output name resolves against the process's current folder, so the test moves into
    // the spool folder and back. The spool then appears there.
    std::filesystem::current_path(spool_folder);
    prepare_printed_page(with_copies(2, u""));
    device->end_picture();
    std::filesystem::current_path(previous);
    EXPECT_TRUE(printed_copies(2));
    EXPECT_TRUE(std::filesystem::exists(spool_path()));
}

TEST_F(Page_Output_End_To_End, PageWithoutDrawingActionSendsNothing) {
    prepare_printed_page(with_copies(2));
    // With no current driver the callback drops the bytes. The job still runs into the spool, and
    // the window shows the warning picture.
    raster_state().current_driver = nullptr;
    device->end_picture();
    EXPECT_EQ(printed(), "");
    EXPECT_GT(std::filesystem::file_size(spool_path()), 0u) << "the print module still ran";
    EXPECT_EQ(seen.picture, IDB_WARNING);
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, CancelBeforeOutputOpensNothing) {
    prepare_printed_page(with_copies(2));
    // Cancelling at poll 1 stops the page before the plot output is opened or a spool is made.
    abort->cancel_at_poll(1);
    device->end_picture();
    EXPECT_TRUE(sinks.open_calls().empty());
    EXPECT_FALSE(std::filesystem::exists(spool_path()));
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, CancelAtTheFirstRowEndsTheJobWithoutCopies) {
    prepare_printed_page(with_copies(3));
    abort->cancel_at_poll(2); // the first poll comes before the output opens
    device->end_picture();
    // Cancelling drops the copy count to 1. The job is still ended, so one whole page prints with
    // a blank first row.
    EXPECT_EQ(device->m_copies, 1);
    const std::optional<Decoded_Page> page = printed_copies(1);
    ASSERT_TRUE(page) << "the job is still ended";
    EXPECT_EQ(page->rows[0][0], 255) << "no band was sent";
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, PageImageWithoutRowsRunsNoJob) {
    prepare_printed_page(with_copies(2));
    // With the image released, end_picture still opens the plot output once, but sends nothing and
    // never shows a progress window.
    device->m_raster.release();
    device->end_picture();
    EXPECT_EQ(sinks.open_calls().size(), 1u);
    EXPECT_EQ(printed(), "");
    EXPECT_FALSE(std::filesystem::exists(spool_path()));
    EXPECT_EQ(seen.window, nullptr);
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, PlotOutputThatDoesNotOpen) {
    prepare_printed_page(with_copies(2));
    // The sink refuses this target, so end_picture throws with the plot output member as its
    // detail before any spool is made.
    sinks.refuse_target(ZT_String(target));
    try {
        device->end_picture();
        ADD_FAILURE() << "no error";
    } catch (const ZT_Error& error) {
        EXPECT_EQ(error.get_code(), 104);
        EXPECT_EQ(std::u16string(error.get_function_name()), u"RASTER_Driver::end_picture");
        EXPECT_EQ(std::u16string(error.get_detail()), u"m_plotter_io");
    }
    EXPECT_FALSE(std::filesystem::exists(spool_path()));
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, RefusedJobReleasesThePage) {
    struct Case {
        const char* call;
        int number;
        std::int32_t result;
        std::u16string detail;
        bool window_was_open;
    };
    // Each negative result from the named call must come back as its own detail text. Only the
    // BandOut case fails after the progress window opened.
    const Case cases[] = {
        {"InitJob", 1, -5, u"Incorrect handle used.", false},
        {"InitPage", 1, -2, u"API Call Procedure Violation", false},
        {"BandOut", 2, -15, u"Spooler Error", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        seen = {};
        prepare_printed_page(with_copies(2));
        // fail_call answers 1 when the module accepted the fault.
        ASSERT_EQ(fail_call(c.call, c.number, c.result), 1);
        try {
            device->end_picture();
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 104);
            EXPECT_EQ(std::u16string(error.get_detail()), c.detail);
            EXPECT_EQ(std::u16string(error.get_revision()), u"$Workfile: raster $ $Revision: 37 $");
        }
        EXPECT_EQ(seen.window != nullptr, c.window_was_open);
        expect_page_ended();
        // A refused job leaves m_copies at 2, while a cancel lowers it to 1.
        EXPECT_EQ(device->m_copies, 2) << "no copies, but the count is kept";
        // The module's fault is cleared so the next case starts with no armed failure.
        clear_faults();
    }
}

TEST_F(Page_Output_End_To_End, TerminatePageResultIsNotUsed) {
    prepare_printed_page(with_copies(2));
    // A failing TerminatePage does not throw, and the two halves of the output must still be
    // equal.
    ASSERT_EQ(fail_call("TerminatePage", 1, -10), 1);
    EXPECT_NO_THROW(device->end_picture());
    // The module left its page unfinished; the copy is replayed all the same.
    const std::string bytes = printed();
    ASSERT_FALSE(bytes.empty());
    EXPECT_EQ(bytes.substr(0, bytes.size() / 2), bytes.substr(bytes.size() / 2));
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, ShortPlotOutputWriteIsReportedOnce) {
    prepare_printed_page(with_copies(2));
    // The limit makes a write come up short early. Only the printed bytes stop there; the spool
    // still gets more than 100 bytes, and its start equals what was printed.
    sinks.limit_writes(10);
    device->end_picture();
    EXPECT_TRUE(device->m_write_failed);
    EXPECT_EQ(abort->output_failures(), 1);
    // What was printed up to the short write is the start of the job; the
    // rest of the page and the copy were skipped, while the spool filled.
    std::ifstream file(spool_path(), std::ios::binary);
    const std::string spooled(std::istreambuf_iterator<char>(file), {});
    const std::string bytes = printed();
    EXPECT_LT(bytes.size(), 20u);
    EXPECT_GT(spooled.size(), 100u);
    EXPECT_EQ(spooled.substr(0, bytes.size()), bytes);
}

// A spool is made, never opened: whatever a name in the spool folder points
// to stays as it was.
TEST_F(Page_Output_End_To_End, SpoolThatCannotBeCreated) {
    const std::filesystem::path kept = spool_folder / "kept" / "other.txt";
    struct Case {
        const char* name;
        std::u16string output_name;
        std::function<void()> plant;
    };
    const Case cases[] = {
        {"missing folder", spool_folder_name() + u"missing\\", [] {}},
        {"a link to another file", spool_folder_name(),
         [&] { std::filesystem::create_symlink(kept, spool_path()); }},
        {"a link to nothing", spool_folder_name(),
         [&] { std::filesystem::create_symlink(spool_folder / "absent", spool_path()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(spool_path());
        // The kept file is rewritten for each case, so any case that changes it is caught by the
        // check at the end.
        std::filesystem::create_directories(kept.parent_path());
        std::ofstream(kept) << "someone else's data";
        c.plant();
        // Records whether a link was planted and where it points, so the checks after the page
        // show it was neither replaced nor followed.
        const bool planted = std::filesystem::is_symlink(spool_path());
        const std::filesystem::path link_target =
            planted ? std::filesystem::read_symlink(spool_path()) : std::filesystem::path();
        prepare_printed_page(with_copies(2, c.output_name));
        end_without_a_spool();
        EXPECT_EQ(printed(), "") << "nothing is printed without its copies";
        expect_page_ended();
        EXPECT_EQ(std::filesystem::is_symlink(spool_path()), planted);
        if (planted) {
            EXPECT_EQ(std::filesystem::read_symlink(spool_path()), link_target);
        }
        EXPECT_EQ(contents_of(kept), "someone else's data");
        // Opening through the dangling link must not have created its target.
        EXPECT_FALSE(std::filesystem::exists(spool_folder / "absent"));
    }
}

TEST_F(Page_Output_End_To_End, EarlierSpoolIsReplacedNotWrittenInto) {
    const std::filesystem::path kept = spool_folder / "other.txt";
    std::ofstream(kept) << "another file's data";
    // The spool name starts as a second hard link to another file. Writing into it would change
    // that file's data, while replacing it leaves that file with a single link.
    std::filesystem::create_hard_link(kept, spool_path());
    prepare_printed_page(with_copies(2));
    device->end_picture();
    EXPECT_TRUE(printed_copies(2));
    EXPECT_EQ(contents_of(kept), "another file's data");
    EXPECT_EQ(std::filesystem::hard_link_count(kept), 1u) << "the spool is a file of its own";
    expect_page_ended();
}

TEST_F(Page_Output_End_To_End, SpoolOfAnotherPlotInTheSameFolderIsLeftAlone) {
    const std::string first_plot = "the first plot's spool";
    // A child process creates and writes the spool in the same folder, as another plot would. This
    // page then fails with the creation error, and the other spool's bytes stay as written.
    const win32_test::ChildProcess other_plot([&] {
        Copies_Spool& spool = raster_state().spool;
        if (spool.open((spool_folder_name() + u"velko.cpy").c_str(), 8) !=
            Copies_Spool::Open_Result::opened)
            return false;
        spool.append(first_plot.data(), static_cast<std::int32_t>(first_plot.size()));
        return true;
    });
    ASSERT_TRUE(other_plot.succeeded());
    prepare_printed_page(with_copies(2));
    end_without_a_spool();
    EXPECT_EQ(contents_of(spool_path()), first_plot);
    expect_page_ended();
}

} // namespace
