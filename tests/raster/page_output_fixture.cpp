/*
 * Builds the page-output fixture. SetUp gives each test a new watching abort object and an empty
 * spool folder under the temporary directory, named by process id. set_up_plot points a plot
 * definition at that folder and the test port, then establishes the device's configuration.
 * prepare_page or prepare_printed_page then makes the page image and the device the current
 * driver. TearDown closes the plot output, clears the current driver and removes the folder, so no
 * test sees another's output or driver.
 */
#include "page_output_fixture.h"

#include "print_module_folder.h"
#include "raster_state.h"

#include "odrin/document_info.h"
#include "odrin/plotter_io.h"
#include "odrin/shoebox.h"

#include <unistd.h>

// Runs the hook only for cancel polls, and before the base answers, so the hook sees the page as
// it stands at that poll. The base class alone decides the answer.
std::int32_t Watching_Abort::query(std::int32_t request) {
    if (request == query_cancel && on_cancel_poll)
        on_cancel_poll();
    return ZT_Std_Abort_Progress::query(request);
}

void Page_Output_Test::SetUp() {
    Raster_Device_Test::SetUp();
    abort.reset(new Watching_Abort());
    // The process id keeps folders of concurrent test processes apart. remove_all first clears
    // anything already left under that name.
    spool_folder =
        std::filesystem::temp_directory_path() / ("velko_page_output_" + std::to_string(getpid()));
    std::filesystem::remove_all(spool_folder);
    std::filesystem::create_directories(spool_folder);
}

void Page_Output_Test::TearDown() {
    if (device && device->m_plotter_io)
        device->m_plotter_io->close();
    raster_state().current_driver = nullptr;
    std::filesystem::remove_all(spool_folder);
}

std::u16string Page_Output_Test::spool_folder_name() const {
    std::u16string name;
    for (const char c : spool_folder.string() + "/")
        name.push_back(c == '/' ? u'\\' : static_cast<char16_t>(c));
    return name;
}

void Page_Output_Test::set_up_plot(const Plot_Setup& plot_setup, const Page_Setup& setup) {
    const Definition_Holder plot = make_plot_definition(plot_setup);
    ZT_Drafton_Shoebox host(ZT_String(setup.output_name.value_or(spool_folder_name())));
    host.set_port_name(test_port_name);
    host.set_abort_object(abort);
    plot->get_shoebox()->set_drafton_shoebox(&host);
    device->set_plotter_definition(plot.get());
    set_print_module_folder(installed_print_module_folder());
    ASSERT_EQ(device->establish_configuration(), 0);
    // The target is read back from the configured plot output so printed() can later look up what
    // the memory sink captured for it.
    target = device->m_plotter_io->get_target().c_str();
}

void Page_Output_Test::prepare_page(const Page_Setup& setup) {
    set_up_plot({.color_system = setup.color_system,
                 .media_in_mm = false,
                 .printable_bounds = {0.0f, setup.width, 0.0f, setup.height},
                 .copies = setup.copies},
                setup);
    // The image gets one more column and one more row than the window extents.
    const std::int32_t width = device->m_window_width + 1;
    const std::int32_t height = device->m_window_height + 1;
    switch (setup.color_system) {
    case ZT_Color_System_Indexed_8:
        device->m_raster.create_indexed8(width, height, Raster_Buffer::Palette{});
        break;
    case ZT_Color_System_RGB_32:
        device->m_raster.create(width, height, 3, 3);
        break;
    case ZT_Color_System_Bitonal:
        device->m_raster.create(width, height, 0, 0);
        break;
    }
    ASSERT_TRUE(device->m_raster.has_context());
    device->m_abort_object = abort.get();
    device->m_copies = setup.copies;
    device->m_paper_source = setup.paper_source;
    // These are reset as page start leaves them, so a test starts with no latched write failure
    // and no greyed output or palette.
    device->m_write_failed = false;
    raster_state().page_colors.grey_output = 0;
    raster_state().page_colors.palette_greyed = 0;
    device->set_current_driver(device.get());
}

void Page_Output_Test::prepare_printed_page(const Page_Setup& setup) {
    set_up_plot({.color_system = setup.color_system,
                 .printable_bounds = {0.0f, setup.width, 0.0f, setup.height},
                 .media_size = u"User-small",
                 .media_source = u"P" + std::u16string(1, u'0' + setup.paper_source),
                 .copies = setup.copies},
                setup);
    ZT_Document_Info document(u"C:\\plots\\site.dwg");
    device->begin_picture(&document);
    ASSERT_TRUE(device->m_raster.has_context());
    device->set_current_driver(device.get());
}

std::string Page_Output_Test::printed() const {
    return sinks.bytes_of(ZT_String(target));
}
