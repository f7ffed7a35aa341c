/*
 * Loads the print module from the build's print-module folder, fills the records a job needs and
 * captures what the module outputs in memory. SetUp writes the folder into raster_state before
 * constructing Print_Module, then clears the module's test faults and the capture state. The
 * wrappers hand the records' addresses to the module's entry points, and TearDown destroys any
 * open job before unloading. Output reaches capture_output through the callback each Job_Records
 * installs, and the three file-scoped variables it updates are shared across all tests in the
 * process, so SetUp resets them each time.
 */
#include "print_module_fixture.h"

#include "raster_state.h"

#include "win32/module.h"

#include <algorithm>

namespace {

std::vector<std::uint8_t> captured;
unsigned output_calls = 0;
// Number of the first output call to refuse; 0 refuses none.
unsigned refusing_from = 0;

// Counts every call, refused ones too; from call refusing_from on it answers 0 and keeps nothing,
// otherwise it appends the count bytes and answers 1.
std::int32_t capture_output(void*, const void* bytes, std::int32_t count) {
    ++output_calls;
    if (refusing_from != 0 && output_calls >= refusing_from)
        return 0;
    const auto* first = static_cast<const std::uint8_t*>(bytes);
    captured.insert(captured.end(), first, first + count);
    return 1;
}

// Looks up an export by name in the module already in the process; GetModuleHandleW does not load
// it, so the module must be loaded first.
template <typename Function> Function test_control(const char* name) {
    const HMODULE module = GetModuleHandleW(u"V_PMOD01.DLL");
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// The pointer is valid only while that string lives unchanged, so records holding such pointers
// must stay where they were built.
const char* stored(const std::string& text) {
    return text.c_str();
}

} // namespace

// Turns the build's folder macro into Windows form with a final separator: "a/b" becomes "a\b\".
std::string module_folder() {
    std::string folder = VELKO_DRV_DIR;
    std::replace(folder.begin(), folder.end(), '/', '\\');
    return folder + "\\";
}

Job_Records::Job_Records(std::int32_t width, std::int32_t height) {
    const std::string folder = module_folder();
    module_path = folder + print_module_narrow_name;
    aux_path_1 = folder + print_aux_module_1_name;
    aux_path_2 = folder + print_aux_module_2_name;
    list_path = folder + print_color8_module_name;
    // A one-entry list closed by a null pointer.
    module_list = {stored(list_path), nullptr};

    paper_config.tag = print_paper_config_tag;
    paper_config.config_id = print_paper_config_id;
    paper_config.density_factor = 1024;
    paper_config.suction = 100;

    job_info.tag = print_job_info_tag;
    // Each length matches its text: "plotter user" has 12 characters, "site.dwg" 8, "WORKSTATION"
    // 11, "WinNT.6.2" 9.
    job_info.user_name = "plotter user";
    job_info.user_name_length = 12;
    job_info.job_name = "site.dwg";
    job_info.job_name_length = 8;
    job_info.computer_name = "WORKSTATION";
    job_info.computer_name_length = 11;
    job_info.driver_text = print_driver_text;
    job_info.driver_text_length = static_cast<std::int32_t>(print_driver_text_length);
    job_info.os_text = "WinNT.6.2";
    job_info.os_text_length = 9;

    settings.tag = print_job_settings_tag;
    settings.job_value_1 = 7;
    settings.job_value_2 = 9;
    settings.resolution_1 = 360;
    settings.resolution_2 = 360;
    settings.resolution_3 = 720;
    settings.resolution_4 = 720;
    settings.paper_width = width + 84;
    settings.paper_height = height + 84;
    settings.printable_width = width;
    settings.printable_height = height;
    settings.printable_width_again = width;
    settings.printable_height_again = height;
    settings.margin = print_margin_dots_360;
    settings.media_code = 305;
    settings.job_value_4 = 2;
    settings.option_flags = 0x800;
    settings.source_flags = print_source_flags[0][0];
    settings.source_code = print_source_codes[0];
    settings.paper_size_code = 9;
    settings.marker_5c = print_job_settings_marker;
    settings.job_value_3 = 9;
    // These point at sibling members, as do the path, list, callback and page pointers below, so a
    // Job_Records must outlive every module call that uses it.
    settings.paper_config = &paper_config;
    settings.job_info = &job_info;
    settings.module_path = stored(module_path);

    setup.aux_module_path_1 = stored(aux_path_1);
    setup.aux_module_path_2 = stored(aux_path_2);
    setup.module_list = module_list.data();
    setup.setup_marker = print_module_setup_marker;
    // Every job made from these records sends its output into the shared capture buffer.
    setup.output_callback = &capture_output;

    page.tag = print_page_settings_tag;
    page.color_mode = 2;
    page.page_marker = print_page_settings_marker;
    page.gamma = 22;
}

void Job_Records::use_mono_gamma_option(std::int32_t color_mode) {
    // Monochrome gamma goes through the option record, so the page's own gamma is zeroed and the
    // page points at the mono_gamma member.
    mono_gamma = make_mono_gamma_option(200);
    page.color_mode = color_mode;
    page.gamma = 0;
    page.mono_gamma_option = &mono_gamma;
}

Band_Records::Band_Records(const std::vector<std::vector<Rgb>>& rows, std::int32_t top) {
    // The width comes from the first row, so rows must not be empty and every row is taken to be
    // that long.
    const auto width = static_cast<std::int32_t>(rows.front().size());
    const auto count = static_cast<std::int32_t>(rows.size());
    for (const auto& row : rows) {
        // Each pixel becomes four bytes, R, G, B and 0: two rows of three pixels give 24 bytes.
        for (const Rgb& pixel : row)
            pixels.insert(pixels.end(), {pixel[0], pixel[1], pixel[2], 0});
    }
    header = {0, 0, width, count};
    data.stride = width * static_cast<std::int32_t>(print_band_pixel_bytes);
    data.pixels = pixels.data();
    // Two rows of three pixels at top 10 give the rect {0, 10, 3, 12}.
    rect = {0, top, width, top + count};
}

void PrintModuleTest::SetUp() {
    const std::string folder = module_folder();
    // The whole buffer is zeroed first so the copied folder stays terminated even when shorter
    // than the one before; each narrow character is widened as it is copied.
    std::fill(std::begin(raster_state().print_module_folder),
              std::end(raster_state().print_module_folder), u'\0');
    std::copy(folder.begin(), folder.end(), raster_state().print_module_folder);
    // The folder must be in place before this, as Print_Module loads from it.
    m_module = std::make_unique<Print_Module>();
    m_calls = m_module->entry_points();
    ASSERT_NE(m_calls, nullptr) << "the print module did not load from " << folder;
    // Test controls are reachable only once the module is loaded, hence after the construction
    // above.
    test_control<void (*)()>("PrintModuleTest_ClearFaults")();
    captured.clear();
    output_calls = 0;
    refusing_from = 0;
}

void PrintModuleTest::TearDown() {
    // The job is destroyed through the module while the module is still loaded.
    if (m_job != nullptr)
        m_calls->destroy_job(m_job);
    m_module.reset();
}

std::int32_t PrintModuleTest::init_job(Job_Records& records) {
    return m_calls->init_job(&m_job, &records.settings, &records.setup);
}

std::int32_t PrintModuleTest::init_page(Job_Records& records) {
    return m_calls->init_page(m_job, &records.page);
}

std::int32_t PrintModuleTest::band_out(Band_Records& band, void* reserved) {
    return m_calls->band_out(m_job, &band.header, &band.data, reserved, &band.rect, &band.extra);
}

std::int32_t PrintModuleTest::terminate_page() {
    return m_calls->terminate_page(m_job);
}

std::int32_t PrintModuleTest::destroy_job() {
    const std::int32_t result = m_calls->destroy_job(m_job);
    // Cleared so TearDown does not destroy the same job a second time.
    m_job = nullptr;
    return result;
}

void PrintModuleTest::open_page(Job_Records& records) {
    // A failed ASSERT here returns only from this helper; the rejection text tells why the module
    // refused.
    ASSERT_EQ(init_job(records), print_module_ok) << last_rejection();
    ASSERT_EQ(init_page(records), print_module_ok) << last_rejection();
}

std::string PrintModuleTest::last_rejection() const {
    return test_control<const char* (*)()>("PrintModuleTest_LastRejection")();
}

bool PrintModuleTest::fail_call(const char* entry_point, int call_number,
                                std::int32_t result) const {
    using Fail_Call = int (*)(const char*, int, std::int32_t);
    return test_control<Fail_Call>("PrintModuleTest_FailCall")(entry_point, call_number, result) ==
           1;
}

std::vector<std::uint8_t>& PrintModuleTest::output() {
    return captured;
}

void PrintModuleTest::refuse_further_output() {
    // The next callback call is the first refused: after three calls refusing_from becomes 4.
    refusing_from = output_calls + 1;
}
