// The print-module job of a page, run against a module of the test's own:
// records of the bands, output chunks, cancel, unreadable rows and refused
// calls.
#include "page_output_fixture.h"

#include "copies_spool.h"
#include "nothrow_allocation_fault.h"
#include "output_callback.h"
#include "page_area.h"
#include "page_job.h"
#include "paper_size_lists.h"
#include "progress_window.h"
#include "raster_row_reader.h"
#include "raster_state.h"
#include "resdll/resource.h"

#include "odrin/exception.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the test module saw of one band.
struct Band_Seen {
    // The band's size as the module received it; stride is bytes per row.
    std::int32_t width, rows, stride;
    Print_Band_Rect rect;
    // Records whether the fourth BandOut argument was null.
    bool fourth_argument_null;
    // Records whether the extra block's reserved_08 field was zero.
    bool extra_zero;
    std::vector<std::uint8_t> first_column_red; // of each row
};

// A module that accepts everything, hands over a short text per call, and
// answers `failing_result` at the chosen call.
namespace test_module {

// Names of the module calls in the order made, refused calls included.
std::vector<std::string> calls;
std::vector<Band_Seen> bands;
// The call named here fails on its failing_number-th occurrence and answers failing_result.
std::string failing_call;
int failing_number = 0;
std::int32_t failing_result = 0;
// Its address is the job handle that InitJob hands out, so InitPage can check that it gets the
// same handle back.
int job_token = 0;

// Each text becomes part of the current spool chunk, so the chunk sizes show which calls ran: "IJ"
// and "IP" together make the first chunk of 4 bytes.
void emit(const std::string& text) {
    print_module_write_callback(nullptr, text.data(), static_cast<std::int32_t>(text.size()));
}

// Counts down only for the named call. With failing_number 2 the first call passes (2 → 1) and the
// second fails (1 → 0); with 0 the count goes negative and never fails.
std::optional<std::int32_t> answer(const char* name) {
    calls.push_back(name);
    if (failing_call == name && --failing_number == 0)
        return failing_result;
    return std::nullopt;
}

// A refused InitJob returns before setting *job.
std::int32_t init_job(Print_Job_Handle* job, Print_Job_Settings*, Print_Module_Setup*) {
    if (auto refused = answer("InitJob"))
        return *refused;
    *job = &job_token;
    emit("IJ");
    return 0;
}
std::int32_t init_page(Print_Job_Handle job, Print_Page_Settings*) {
    if (auto refused = answer("InitPage"))
        return *refused;
    // A wrong handle would emit "bad job" and make the first chunk 9 bytes instead of 4.
    emit(job == &job_token ? "IP" : "bad job");
    return 0;
}
std::int32_t band_out(Print_Job_Handle, Print_Band_Header* header, Print_Band_Data* data,
                      void* fourth, Print_Band_Rect* rect, Print_Band_Extra* extra) {
    if (auto refused = answer("BandOut"))
        return *refused;
    Band_Seen seen{header->width,
                   header->rows,
                   data->stride,
                   *rect,
                   fourth == nullptr,
                   extra->reserved_08 == 0,
                   {}};
    // Reads the first byte of each row at row × stride, which is the low byte of that row's first
    // pixel.
    for (std::int32_t row = 0; row < header->rows; ++row)
        seen.first_column_red.push_back(data->pixels[row * data->stride]);
    bands.push_back(seen);
    // The text grows with the band top: "B0" is 2 bytes, "B10" is 3 and "B4208" is 5.
    emit("B" + std::to_string(rect->top));
    return 0;
}
std::int32_t terminate_page(Print_Job_Handle) {
    if (auto refused = answer("TerminatePage"))
        return *refused;
    emit("TP");
    return 0;
}
std::int32_t destroy_job(Print_Job_Handle) {
    if (auto refused = answer("DestroyJob"))
        return *refused;
    emit("DJ");
    return 0;
}

// The last two entry points are null.
constexpr Print_Module_Entry_Points entry_points{init_job,    init_page, band_out, terminate_page,
                                                 destroy_job, nullptr,   nullptr};

// Leaves failing_result and job_token as they are; with failing_number 0 a stale result is never
// answered.
void reset() {
    calls.clear();
    bands.clear();
    failing_call.clear();
    failing_number = 0;
}

} // namespace test_module

// Returns a pixel whose value is the level itself, so the level sits in the low byte that band_out
// reads back.
constexpr std::uint32_t red(std::int32_t level) {
    return static_cast<std::uint32_t>(level);
}

class Print_Job_Test : public Page_Output_Test {
  protected:
    // The module's records are global, so each test starts with them empty.
    void SetUp() override {
        Page_Output_Test::SetUp();
        test_module::reset();
    }
    // Row y of the page carries red y + 1 in its first column.
    void prepare(const Page_Setup& setup) {
        prepare_page(setup);
        // Row 0 holds 1 and row 5 holds 6, so each band's first_column_red shows which rows it
        // carried.
        for (std::int32_t y = 0; y < device->m_raster.get_height(); ++y)
            device->m_raster.put32(0, y, red(y + 1));
        ASSERT_TRUE(device->m_plotter_io->open());
        ASSERT_EQ(
            spool.open((spool_folder_name() + u"velko.cpy").c_str(), device->m_window_height + 10),
            Copies_Spool::Open_Result::opened);
        // The reader starts at row 0; a test may replace it to shorten the page.
        rows = Raster_Row_Reader::create(*device->m_raster.get_image(), 0);
        ASSERT_NE(rows, nullptr);
    }
    void run() {
        run_print_job(*device, test_module::entry_points, *rows, progress,
                      IDD_SPOOL_STATUS_PRINTER);
    }
    // The job fails with the page output error of `detail`.
    void run_failing(const std::u16string& detail) {
        // Every module failure is expected as a ZT_Error with code 104 from end_picture; only the
        // detail text differs.
        try {
            run();
            ADD_FAILURE() << "no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 104);
            EXPECT_EQ(std::u16string(error.get_function_name()), u"RASTER_Driver::end_picture");
            EXPECT_EQ(std::u16string(error.get_detail()), detail);
            EXPECT_EQ(std::u16string(error.get_revision()), u"$Workfile: raster $ $Revision: 37 $");
        }
    }
    std::vector<std::int32_t> chunk_sizes() const {
        const std::int32_t* sizes = spool.spool_chunk_sizes.get();
        // count + 1 sizes: the closed chunks plus the one still open when the job ended, which
        // holds "TPDJ".
        return {sizes, sizes + spool.spool_chunk_count + 1};
    }

    const Page_Output_Scope page_output_scope;
    // Both members are references to the shared state, so the checks read what the job wrote.
    Copies_Spool& spool = raster_state().spool;
    Progress_Window& progress = raster_state().progress;
    std::unique_ptr<Raster_Row_Reader> rows;
};

// Each band carries two rows. The rows sent are the window height, which is one more than the page
// height in pixels, less one for the borderless paper source 2.
TEST_F(Print_Job_Test, SendsBandsOfTwoRowsAndAnOddLastRow) {
    struct Case {
        const char* name;
        float width;
        float height;
        std::int32_t paper_source;
        std::int32_t rows_sent;
    };
    // Heights 5 and 4 give 6 and 5 rows. A4 at 360 dpi gives 4209 rows, or 4208 borderless, and
    // with 4209 rows the last band carries one row at top 4208.
    const Case cases[] = {
        {"six rows", 20.0f, 5.0f, 0, 6},
        {"five rows", 20.0f, 4.0f, 0, 5},
        {"borderless sends one row less", 20.0f, 5.0f, 2, 5},
        {"borderless, even", 20.0f, 4.0f, 2, 4},
        {"A4 at 360 dpi", 2975.0f, 4208.0f, 0, 4209},
        {"A4 at 360 dpi, borderless", 2975.0f, 4208.0f, 2, 4208},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_module::reset();
        prepare({.width = c.width, .height = c.height, .paper_source = c.paper_source});
        const std::int32_t window_height = device->m_window_height;
        run();
        // Borderless printing trims one row from the window height, but only after the progress
        // bar took the full height.
        EXPECT_EQ(device->m_window_height, window_height - (c.paper_source == 2 ? 1 : 0));
        EXPECT_EQ(raster_state().progress.progress_rows, window_height)
            << "the row bar is set before the adjustment";
        const Sent_Area area = sent_area(device->get_current_renderer_options().window_size(),
                                         c.paper_source == paper_source_borderless);
        EXPECT_EQ(area.top - area.bottom + 1, c.rows_sent) << "as page_area.h states it";
        EXPECT_EQ(area.last_column, static_cast<std::int32_t>(c.width));

        std::vector<std::int32_t> expected_chunks{4}; // "IJIP"
        // (rows + 1) / 2 bands: 6 rows give 3 bands, and 5 rows also give 3, with one row in the
        // last band.
        ASSERT_EQ(test_module::bands.size(), static_cast<std::size_t>((c.rows_sent + 1) / 2));
        for (std::size_t i = 0; i < test_module::bands.size(); ++i) {
            const Band_Seen& band = test_module::bands[i];
            const std::int32_t top = static_cast<std::int32_t>(2 * i);
            const std::int32_t rows = std::min(2, c.rows_sent - top);
            SCOPED_TRACE("band " + std::to_string(i));
            // Bands are one column wider than the width: 20 gives 21 pixels and a stride of 84
            // bytes.
            const std::int32_t band_width = static_cast<std::int32_t>(c.width) + 1;
            EXPECT_EQ(band.width, band_width);
            EXPECT_EQ(band.rows, rows);
            EXPECT_EQ(band.stride, band_width * 4);
            EXPECT_EQ(band.rect.left, 0);
            EXPECT_EQ(band.rect.top, top);
            EXPECT_EQ(band.rect.right, band_width);
            EXPECT_EQ(band.rect.bottom, top + rows);
            EXPECT_TRUE(band.fourth_argument_null);
            EXPECT_TRUE(band.extra_zero);
            std::vector<std::uint8_t> expected_red;
            for (std::int32_t row = 0; row < rows; ++row)
                expected_red.push_back(static_cast<std::uint8_t>(top + row + 1));
            EXPECT_EQ(band.first_column_red, expected_red);
            const auto band_text = static_cast<std::int32_t>(("B" + std::to_string(top)).size());
            // The row before the band closes an empty chunk, the band's own row
            // (or, for an odd last row, the band) the chunk of the band.
            expected_chunks.insert(expected_chunks.end(), {0, band_text});
        }
        expected_chunks.push_back(4); // "TPDJ"
        // For 6 rows: 4, then 0 and 2 for each of the three bands, then 4, which is eight sizes in
        // all.
        EXPECT_EQ(chunk_sizes(), expected_chunks);
        // The chunk count is 1 + rows + rows % 2, which is 7 for both 6 and 5 rows, so chunk_sizes
        // holds 8 values either way.
        EXPECT_EQ(raster_state().spool.spool_chunk_count, 1 + c.rows_sent + c.rows_sent % 2)
            << "chunk closes";
        EXPECT_EQ(test_module::calls.back(), "DestroyJob");
    }
}

TEST_F(Print_Job_Test, CancelAtTheFirstRowStillEndsTheJob) {
    prepare({.copies = 3});
    // The first poll cancels before any band, so BandOut is never called, yet TerminatePage and
    // DestroyJob still run and m_copies drops from 3 to 1.
    abort->cancel_at_poll(1);
    run();
    EXPECT_EQ(test_module::calls,
              (std::vector<std::string>{"InitJob", "InitPage", "TerminatePage", "DestroyJob"}));
    EXPECT_EQ(device->m_copies, 1);
    // Only two chunks: "IJIP", then "TPDJ" still open at the end.
    EXPECT_EQ(chunk_sizes(), (std::vector<std::int32_t>{4, 4}))
        << "the job's end is the last chunk";
}

TEST_F(Print_Job_Test, CancelWithARowWaitingDoesNotSendIt) {
    prepare({.copies = 2});
    // The cancel comes at row 3's poll. Rows 0 and 1 have already gone out as band 0, and row 2,
    // read and waiting for its partner, is dropped.
    abort->cancel_at_poll(4); // polls at rows 0 to 3
    run();
    ASSERT_EQ(test_module::bands.size(), 1u);
    EXPECT_EQ(test_module::bands[0].rect.top, 0);
    EXPECT_EQ(device->m_copies, 1);
}

TEST_F(Print_Job_Test, UnreadableRowEndsThePageWithoutItsWaitingRow) {
    prepare({.copies = 2});
    // Rows 0 to 2 only: the fourth row cannot be read.
    rows =
        Raster_Row_Reader::create(*device->m_raster.get_image(), device->m_raster.get_height() - 3);
    // The unreadable row ends the page without an error: band 0 is sent, row 2 is dropped and the
    // job still closes.
    run();
    ASSERT_EQ(test_module::bands.size(), 1u);
    EXPECT_EQ(test_module::calls.back(), "DestroyJob");
    EXPECT_EQ(device->m_copies, 2) << "the copies of a shortened page are still made";
}

TEST_F(Print_Job_Test, RefusedCallEndsTheJobThere) {
    struct Case {
        const char* name;
        const char* call;
        int number;
        std::int32_t result;
        std::u16string detail;
        std::vector<std::string> calls;
        bool window_open;
    };
    // Each module result has its own message; 3 is not one of the known results and gives "Other
    // Error".
    const Case cases[] = {
        {"InitJob", "InitJob", 1, -5, u"Incorrect handle used.", {"InitJob"}, false},
        {"InitPage",
         "InitPage",
         1,
         -2,
         u"API Call Procedure Violation",
         {"InitJob", "InitPage"},
         false},
        {"first band",
         "BandOut",
         1,
         -4,
         u"Failed to write to memory.",
         {"InitJob", "InitPage", "BandOut"},
         true},
        {"second band",
         "BandOut",
         2,
         -15,
         u"Spooler Error",
         {"InitJob", "InitPage", "BandOut", "BandOut"},
         true},
        {"unknown result",
         "BandOut",
         1,
         3,
         u"Other Error",
         {"InitJob", "InitPage", "BandOut"},
         true},
        {"unidentified",
         "InitJob",
         1,
         -10,
         u"An error has occurred. The cause cannot be identified.",
         {"InitJob"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test_module::reset();
        // Closes any progress window left by the previous case, because the window state is
        // checked below.
        progress.close();
        prepare({});
        test_module::failing_call = c.call;
        // For "second band" the number 2 lets the first BandOut succeed.
        test_module::failing_number = c.number;
        test_module::failing_result = c.result;
        run_failing(c.detail);
        // After a refused call no further module call is made, not even TerminatePage or
        // DestroyJob.
        EXPECT_EQ(test_module::calls, c.calls);
        // The progress window is expected open only once bands began: open after a BandOut
        // failure, closed when InitJob or InitPage refuse.
        EXPECT_EQ(raster_state().progress.progress_window != nullptr, c.window_open);
    }
}

TEST_F(Print_Job_Test, FailureAfterTheJobOpenedStillEndsIt) {
    prepare({});
    // Fails the next nothrow request for two band rows, 2 × (window_width + 1) ×
    // print_band_pixel_bytes, one column wider than the window as each band is.
    nothrow_allocation_fault::fail_next_of_size(2 * (device->m_window_width + 1) *
                                                print_band_pixel_bytes); // the band buffer
    run_failing(u"INTERNAL ERROR - Memory allocation");
    EXPECT_TRUE(nothrow_allocation_fault::has_failed());
    // Clears the fault, so later allocations of that size succeed.
    nothrow_allocation_fault::clear();
    // This failure comes after InitPage succeeded, so unlike a refused module call, TerminatePage
    // and DestroyJob still run before the error surfaces.
    EXPECT_EQ(test_module::calls,
              (std::vector<std::string>{"InitJob", "InitPage", "TerminatePage", "DestroyJob"}));
}

TEST_F(Print_Job_Test, TerminatePageResultIsNotUsed) {
    prepare({});
    test_module::failing_call = "TerminatePage";
    test_module::failing_number = 1;
    test_module::failing_result = -10;
    // A refused TerminatePage raises nothing, even with −10, which fails the job when InitJob
    // answers it.
    EXPECT_NO_THROW(run());
    EXPECT_EQ(test_module::calls.back(), "DestroyJob");
}

} // namespace
