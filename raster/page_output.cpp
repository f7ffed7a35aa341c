// Page output: the page image read back row by row and sent to the print
// module in bands, the copies replayed from the spool, and the page ended.
#include "raster_driver.h"

#include "copies_spool.h"
#include "page_job.h"
#include "page_output_errors.h"
#include "plot_output_name.h"
#include "print_module.h"
#include "progress_window.h"
#include "raster_errors.h"
#include "raster_row_reader.h"
#include "raster_state.h"
#include "resdll/resource.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Added to the window height so the spool's chunk table has room beyond one chunk per row.
constexpr std::int64_t spare_chunks = 10;

// However the page ends: no abort object and no page image.
class Page_End {
  public:
    explicit Page_End(RASTER_Driver& driver) noexcept : m_driver(driver) {}
    // Runs on every way out of end_picture, including a cancel and a throw, so the abort object is
    // cleared and the page image is released each time.
    ~Page_End() {
        m_driver.m_abort_object = nullptr;
        m_driver.m_raster.release();
    }
    Page_End(const Page_End&) = delete;
    Page_End& operator=(const Page_End&) = delete;

  private:
    RASTER_Driver& m_driver;
};

class Plot_Output_Closer {
  public:
    explicit Plot_Output_Closer(ZT_Plotter_IO& output) noexcept : m_output(output) {}
    // Built only after open() succeeds, so an output that failed to open is never closed.
    ~Plot_Output_Closer() { m_output.close(); }
    Plot_Output_Closer(const Plot_Output_Closer&) = delete;
    Plot_Output_Closer& operator=(const Plot_Output_Closer&) = delete;

  private:
    ZT_Plotter_IO& m_output;
};

// One chunk per row sent, the first and the last chunk and a few spare.
std::int32_t chunk_table_entries(std::int32_t window_height) {
    // A height of 1000 gives 1010 entries; the clamp keeps the count within 1 and the int32
    // maximum, so a height of -20 gives 1.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        std::int64_t{window_height} + spare_chunks, 1, std::numeric_limits<std::int32_t>::max()));
}

// Copies to a file are not made here; copies to the printer are spooled.
void set_up_spool(RASTER_Driver& driver, const Plot_Output_Name& name) {
    if (driver.m_copies < 2)
        return;
    // For output to a file, m_copies is set to 1, so no replay follows the job.
    if (name.has_file_part()) {
        driver.m_copies = 1;
        return;
    }
    WCHAR path[MAX_PATH];
    if (!compose_spool_path(name, path))
        raise_page_output_message(IDS_ERR_SPOOL_CREATE);
    // The raise functions do not return, so no case falls through into the next one.
    switch (raster_state().spool.open(path, chunk_table_entries(driver.m_window_height))) {
    case Copies_Spool::Open_Result::opened:
        return;
    case Copies_Spool::Open_Result::file_failed:
        raise_page_output_message(IDS_ERR_SPOOL_CREATE);
    case Copies_Spool::Open_Result::out_of_memory:
        raise_page_output_message(IDS_ERR_MEMORY_ALLOCATION);
    }
}

void expect_replayed(Replay_Result result) {
    switch (result) {
    case Replay_Result::replayed:
    // A cancelled replay ends the page without an error.
    case Replay_Result::cancelled:
        return;
    case Replay_Result::spool_damaged:
        raise_page_output_message(IDS_ERR_SPOOL_WRITE);
    case Replay_Result::read_failed:
        raise_page_output_message(IDS_ERR_SPOOL_READ);
    case Replay_Result::out_of_memory:
        raise_page_output_message(IDS_ERR_MEMORY_ALLOCATION);
    }
}

} // namespace

void RASTER_Driver::end_picture() try {
    const Page_End page_end(*this);
    // A page cancelled before output sends nothing; Page_End still does its cleanup.
    if (is_cancelled() != 0)
        return;

    Plot_Output_Name name;
    if (!read_plot_output_name(m_plotter_definition, name))
        raise_page_output_error(u"The plot output name is too long.");
    if (!m_plotter_io || !m_plotter_io->open())
        raise_page_output_error(u"m_plotter_io");
    const Plot_Output_Closer output_closer(*m_plotter_io);

    const Imgo::Image* image = m_raster.get_image();
    std::unique_ptr<Raster_Row_Reader> rows =
        image ? Raster_Row_Reader::create(*image, m_window_offset_y) : nullptr;
    // Without an image or a row reader the page ends quietly, and the output is still closed.
    if (!rows)
        return;

    const Page_Output_Scope page_output_scope;
    set_up_spool(*this, name);

    // Held in an optional so the module can be unloaded before the copies are replayed.
    std::optional<Print_Module> module(std::in_place);
    const Print_Module_Entry_Points* entry_points = module->entry_points();
    if (!entry_points)
        raise_page_output_error(u"V_PMOD01.DLL has not been installed.");

    Raster_State& state = raster_state();
    run_print_job(*this, *entry_points, *rows, state.progress,
                  progress_template(state.current_driver != nullptr, name.has_file_part()));
    module.reset();
    rows.reset();

    // The spool file is closed before replay reads it back; replay runs only while m_copies is
    // still 2 or more, because a cancel during the rows and output to a file both set it to 1.
    state.spool.close_file();
    if (m_copies >= 2)
        expect_replayed(state.spool.replay(*this, state.progress));
} catch (...) {
    // Every exception leaves as a raster error named after end_picture.
    raise_raster_current_exception(u"RASTER_Driver::end_picture");
}
