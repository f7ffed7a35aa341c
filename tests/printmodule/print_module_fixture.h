// Drives the print module stand-in from the print-module folder of the build,
// with records filled as the driver fills them, and captures its output.
#pragma once

#include "print_module.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

using Rgb = std::array<std::uint8_t, 3>;
inline constexpr Rgb white_rgb{255, 255, 255};

// The print-module folder of the build, in Windows form with the final
// separator.
std::string module_folder();

// A job's records for a page of width x height dots at 360 dpi on roll
// paper, valid as the driver fills them.
struct Job_Records {
    Job_Records(std::int32_t width, std::int32_t height);
    Job_Records(const Job_Records&) = delete;
    Job_Records& operator=(const Job_Records&) = delete;

    // Monochrome printing on a paper of the monochrome gamma list.
    void use_mono_gamma_option(std::int32_t color_mode);

    Print_Job_Settings settings{};
    Print_Paper_Config paper_config{};
    Print_Job_Info job_info{};
    Print_Module_Setup setup{};
    Print_Page_Settings page{};
    Print_Mono_Gamma_Option mono_gamma{};
    std::string module_path;
    std::string aux_path_1;
    std::string aux_path_2;
    std::string list_path;
    std::array<const char*, 2> module_list{};
};

// The records of one band: rows of pixels R, G, B, 0 starting at page row top.
struct Band_Records {
    Band_Records(const std::vector<std::vector<Rgb>>& rows, std::int32_t top);
    Band_Records(const Band_Records&) = delete;
    Band_Records& operator=(const Band_Records&) = delete;

    std::vector<std::uint8_t> pixels;
    Print_Band_Header header{};
    Print_Band_Data data{};
    Print_Band_Rect rect{};
    Print_Band_Extra extra{};
};

class PrintModuleTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    std::int32_t init_job(Job_Records& records);
    std::int32_t init_page(Job_Records& records);
    std::int32_t band_out(Band_Records& band, void* reserved = nullptr);
    std::int32_t terminate_page();
    std::int32_t destroy_job();
    // InitJob and InitPage, both expected to succeed.
    void open_page(Job_Records& records);

    std::string last_rejection() const;
    // The call_number-th call of entry_point answers result.
    bool fail_call(const char* entry_point, int call_number, std::int32_t result) const;

    // Everything the module sent, in order.
    static std::vector<std::uint8_t>& output();
    // From now on the output callback takes nothing and answers 0.
    static void refuse_further_output();

    std::unique_ptr<Print_Module> m_module;
    const Print_Module_Entry_Points* m_calls = nullptr;
    Print_Job_Handle m_job = nullptr;
};
