// A small page ready for page output: a device whose plot names its output
// and port, the page image of its colour system, an abort object that tests
// can cancel or look through, and the device as the current driver. The
// plot output is captured in memory; the print module is the installed
// stand-in.
#pragma once

#include "device_fixture.h"

#include "odrin/output_testing.h"
#include "odrin/std_abort_progress.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

// Media in pixels: the page sends height + 1 rows of band width width + 1.
struct Page_Setup {
    ZT_Color_System color_system = ZT_Color_System_RGB_32;
    float width = 20.0f;
    float height = 5.0f;
    // Nothing: the fixture's spool folder (no file-name part).
    std::optional<std::u16string> output_name{};
    std::int32_t copies = 1;
    std::int32_t paper_source = 0;
};

// Runs `on_cancel_poll` at every cancel poll before answering it.
class Watching_Abort : public ZT_Std_Abort_Progress {
  public:
    std::int32_t query(std::int32_t request) override;
    std::function<void()> on_cancel_poll;
};

class Page_Output_Test : public Raster_Device_Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Sets up the device and a blank page image as page start leaves them.
    void prepare_page(const Page_Setup& setup);
    // A page the print module accepts: media in millimetres (width and
    // height of the setup) at 360 dpi on the user-defined paper size, opened
    // by begin_picture; the device is the current driver.
    void prepare_printed_page(const Page_Setup& setup);
    // Bytes that reached the printer port (or, for an output name with a
    // file part, that file).
    std::string printed() const;
    std::filesystem::path spool_path() const { return spool_folder / "velko.cpy"; }
    // The fixture's spool folder in Windows form, ending in a separator.
    std::u16string spool_folder_name() const;

    void set_up_plot(const Plot_Setup& plot_setup, const Page_Setup& setup);

    odrin::output_testing::Memory_Sink_Provider sinks;
    ZT_Smart_Pointer<Watching_Abort> abort;
    std::filesystem::path spool_folder;
    std::u16string target;
};

inline constexpr char16_t test_port_name[] = u"LPT1:";
