// What the module refuses: calls out of order, unknown handles, records that
// are not as the driver fills them, injected faults and a failing output.
#include "print_module_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A four-pixel row of one colour; bands built from it repeat the same row, so their content never
// affects a check.
const std::vector<Rgb> plain_row(4, Rgb{1, 2, 3});

class CallChecksTest : public PrintModuleTest {
  protected:
    // Sends a two-row band starting at row 0, which is the band a freshly opened page expects;
    // `reserved` is passed through to the check that BandOut's fourth argument must be null.
    std::int32_t first_band_out(void* reserved = nullptr) {
        Band_Records band({plain_row, plain_row}, 0);
        return band_out(band, reserved);
    }
};

// Each case starts its own job and runs its steps in order; only the last step may answer with its
// expected result, and every earlier step must succeed, so a failure points at the step that
// broke.
TEST_F(CallChecksTest, CallsOutOfOrderAreProcedureViolations) {
    enum class Step { init_page, band, terminate, destroy, reset, terminate_ex };
    struct Case {
        const char* name;
        std::vector<Step> steps; // after InitJob; all but the last succeed
        std::int32_t last_result;
    };
    // The last case is the control: a second page opened after the first was terminated is
    // accepted, and DestroyJob after it succeeds.
    const Case cases[] = {
        {"BandOut before InitPage", {Step::band}, print_module_call_order_violation},
        {"TerminatePage before InitPage", {Step::terminate}, print_module_call_order_violation},
        {"InitPage twice", {Step::init_page, Step::init_page}, print_module_call_order_violation},
        {"TerminatePage twice",
         {Step::init_page, Step::terminate, Step::terminate},
         print_module_call_order_violation},
        {"BandOut after TerminatePage",
         {Step::init_page, Step::terminate, Step::band},
         print_module_call_order_violation},
        {"DestroyJob with a page open",
         {Step::init_page, Step::destroy},
         print_module_call_order_violation},
        {"ResetJob", {Step::init_page, Step::reset}, print_module_call_order_violation},
        {"TerminatePageEx",
         {Step::init_page, Step::terminate_ex},
         print_module_call_order_violation},
        {"a second page in the same job",
         {Step::init_page, Step::terminate, Step::init_page, Step::band, Step::terminate,
          Step::destroy},
         print_module_ok},
    };
    for (const Case& c : cases) {
        Job_Records records(4, 2);
        ASSERT_EQ(init_job(records), print_module_ok) << c.name << ": " << last_rejection();
        std::int32_t result = print_module_ok;
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            // DestroyJob, ResetJob and TerminatePageEx go straight through the call table with the
            // current handle.
            switch (c.steps[i]) {
            case Step::init_page:
                result = init_page(records);
                break;
            case Step::band:
                result = first_band_out();
                break;
            case Step::terminate:
                result = terminate_page();
                break;
            case Step::destroy:
                result = m_calls->destroy_job(m_job);
                break;
            case Step::reset:
                result = m_calls->reset_job(m_job);
                break;
            case Step::terminate_ex:
                result = m_calls->terminate_page_ex(m_job);
                break;
            }
            // A non-final step is expected to return print_module_ok, so an earlier failure is
            // reported with its step index.
            const bool last = i + 1 == c.steps.size();
            EXPECT_EQ(result, last ? c.last_result : print_module_ok)
                << c.name << ", step " << i << ": " << last_rejection();
        }
        // Every refused call must leave a rejection text describing why.
        if (c.last_result != print_module_ok) {
            EXPECT_FALSE(last_rejection().empty()) << c.name;
        }
        // After a DestroyJob step the handle is gone even though the call itself was refused, so
        // TerminatePage must find it unknown; m_job is then cleared instead of being destroyed a
        // second time.
        if (c.steps.back() == Step::destroy) {
            EXPECT_EQ(terminate_page(), print_module_invalid_handle)
                << c.name << ": DestroyJob ends the job whatever it answers";
            m_job = nullptr;
        } else {
            destroy_job();
        }
    }
}

TEST_F(CallChecksTest, UnknownHandlesAreRefused) {
    Job_Records records(4, 2);
    ASSERT_EQ(init_job(records), print_module_ok) << last_rejection();
    // Kept before destroy_job so that a handle which was once valid can be offered again after the
    // job has ended.
    const Print_Job_Handle destroyed = m_job;
    ASSERT_EQ(destroy_job(), print_module_ok);
    // Its address stands for a handle the module never issued.
    int not_a_job = 0;
    struct Case {
        const char* name;
        Print_Job_Handle handle;
    };
    const Case handles[] = {
        {"null", nullptr}, {"never issued", &not_a_job}, {"destroyed", destroyed}};
    Band_Records band({plain_row}, 0);
    // Every entry point that takes a handle must refuse all three the same way, with
    // print_module_invalid_handle.
    for (const Case& c : handles) {
        EXPECT_EQ(m_calls->init_page(c.handle, &records.page), print_module_invalid_handle)
            << c.name;
        EXPECT_EQ(
            m_calls->band_out(c.handle, &band.header, &band.data, nullptr, &band.rect, &band.extra),
            print_module_invalid_handle)
            << c.name;
        EXPECT_EQ(m_calls->terminate_page(c.handle), print_module_invalid_handle) << c.name;
        EXPECT_EQ(m_calls->destroy_job(c.handle), print_module_invalid_handle) << c.name;
        EXPECT_EQ(m_calls->reset_job(c.handle), print_module_invalid_handle) << c.name;
        EXPECT_EQ(m_calls->terminate_page_ex(c.handle), print_module_invalid_handle) << c.name;
    }
}

TEST_F(CallChecksTest, InitJobWithoutItsArgumentsIsRefused) {
    Job_Records records(4, 2);
    // Without somewhere to write the handle, InitJob reports a failed memory write.
    EXPECT_EQ(m_calls->init_job(nullptr, &records.settings, &records.setup),
              print_module_memory_write_failed);
    m_job = &records; // overwritten with null on refusal
    // Missing settings or set-up records are refused with the general error, and the handle slot
    // is still written, with null.
    EXPECT_EQ(m_calls->init_job(&m_job, nullptr, &records.setup), print_module_unidentified_error);
    EXPECT_EQ(m_job, nullptr);
    EXPECT_EQ(m_calls->init_job(&m_job, &records.settings, nullptr),
              print_module_unidentified_error);
    EXPECT_EQ(m_job, nullptr);
}

// Shared by the job and page tests: change edits records that start out as the driver fills them,
// and reason is a fragment that must appear in the rejection text.
struct Job_Case {
    const char* name;
    std::function<void(Job_Records&)> change;
    const char* reason; // part of the rejection text; null: accepted
};

TEST_F(CallChecksTest, JobRecordsAreCheckedAtInitJob) {
    const std::string folder = module_folder();
    // Each name is one byte over its limit, so the length checks fire exactly at limit + 1.
    const std::string long_name(print_user_name_limit + 1, 'n');
    const std::string long_computer(print_computer_name_limit + 1, 'c');
    const Job_Case cases[] = {
        {"as the driver fills them", [](Job_Records&) {}, nullptr},
        {"paths in other case and with slashes",
         [](Job_Records& r) {
             // Lower-casing and turning backslashes into slashes must still be accepted, so the
             // path comparison ignores both case and slash direction.
             for (std::string* path : {&r.module_path, &r.aux_path_1}) {
                 for (char& c : *path)
                     c = c == '\\' ? '/' : static_cast<char>(std::tolower(c));
             }
         },
         nullptr},
        {"module list naming the folder alone", [&](Job_Records& r) { r.list_path = folder; },
         nullptr},
        {"roll paper borderless",
         [](Job_Records& r) {
             // A consistent borderless setting: source 2 with its second flags value, zero margin,
             // the 360 margin and the option pointer together; the "borderless without its option"
             // case repeats this with the first flags value and no option and is refused.
             r.settings.source_code = print_source_codes[2];
             r.settings.source_flags = print_source_flags[2][1];
             r.settings.margin = 0;
             r.settings.borderless_margin = print_margin_dots_360;
             r.settings.borderless_option = &print_borderless_option;
         },
         nullptr},
        {"job settings tag", [](Job_Records& r) { r.settings.tag = 7; },
         "Print_Job_Settings.tag is 7, expected 8"},
        {"paper config tag", [](Job_Records& r) { r.paper_config.tag = 4; },
         "Print_Paper_Config.tag is 4, expected 3"},
        {"job info tag", [](Job_Records& r) { r.job_info.tag = 8; },
         "Print_Job_Info.tag is 8, expected 4"},
        {"marker", [](Job_Records& r) { r.settings.marker_5c = 0; }, "marker_5c"},
        {"no paper config", [](Job_Records& r) { r.settings.paper_config = nullptr; },
         "Print_Job_Settings.paper_config is null"},
        {"no job info", [](Job_Records& r) { r.settings.job_info = nullptr; },
         "Print_Job_Settings.job_info is null"},
        {"unsupported resolution", [](Job_Records& r) { r.settings.resolution_2 = 300; },
         "resolution_2 is 300, expected 360 or 720"},
        {"no printable rows",
         [](Job_Records& r) {
             // Both height fields are cleared together so that only the zero height is wrong, not
             // a mismatch between them.
             r.settings.printable_height = r.settings.printable_height_again = 0;
         },
         "printable_height is 0"},
        {"printable width repeated differently",
         [](Job_Records& r) { r.settings.printable_width_again = 3; }, "printable_width_again"},
        {"unknown source code", [](Job_Records& r) { r.settings.source_code = 5; },
         "source_code is 5"},
        {"flags of another source",
         [](Job_Records& r) { r.settings.source_flags = print_source_flags[1][0]; },
         "source_flags"},
        {"margin of another resolution", [](Job_Records& r) { r.settings.margin = 84; },
         "margin is 84, expected 42"},
        {"borderless without its option",
         [](Job_Records& r) {
             r.settings.source_code = print_source_codes[2];
             r.settings.source_flags = print_source_flags[2][0];
             r.settings.margin = 0;
             r.settings.borderless_margin = print_margin_dots_360;
         },
         "borderless_option is null"},
        {"option on roll paper",
         [](Job_Records& r) { r.settings.borderless_option = &print_borderless_option; },
         "borderless_option is set"},
        {"reserved byte", [](Job_Records& r) { r.settings.reserved_60[3] = 1; },
         "Print_Job_Settings.reserved_60 byte 3 is 0x01"},
        {"listed zero", [](Job_Records& r) { r.settings.reserved_34 = 2; }, "reserved_34"},
        {"paper config id", [](Job_Records& r) { r.paper_config.config_id = 1184; },
         "config_id is 1184"},
        {"suction", [](Job_Records& r) { r.paper_config.suction = 99; }, "suction is 99"},
        {"user name length", [](Job_Records& r) { r.job_info.user_name_length = 5; },
         "user_name_length is 5, expected 12"},
        {"user name too long",
         [&](Job_Records& r) {
             r.job_info.user_name = long_name.c_str();
             r.job_info.user_name_length = static_cast<std::int32_t>(long_name.size());
         },
         "user_name is longer than 62 bytes"},
        {"computer name too long",
         [&](Job_Records& r) {
             r.job_info.computer_name = long_computer.c_str();
             r.job_info.computer_name_length = static_cast<std::int32_t>(long_computer.size());
         },
         "computer_name is longer than 32 bytes"},
        {"no job name", [](Job_Records& r) { r.job_info.job_name = nullptr; },
         "Print_Job_Info.job_name is null"},
        {"driver text", [](Job_Records& r) { r.job_info.driver_text = "OTHER ZDI 1.00"; },
         "driver_text is \"OTHER ZDI 1.00\""},
        {"module path in another folder",
         [](Job_Records& r) { r.module_path = "\\elsewhere\\V_PMOD01.DLL"; },
         "Print_Job_Settings.module_path is \"\\elsewhere\\V_PMOD01.DLL\""},
        {"auxiliary module under another name",
         [&](Job_Records& r) { r.aux_path_2 = folder + "V_AUX009.DLL"; }, "aux_module_path_2"},
        {"module list entry in another folder",
         [](Job_Records& r) { r.list_path = "\\elsewhere\\V_AUX004.DLL"; }, "module_list[0]"},
        {"module list with a second entry",
         [](Job_Records& r) { r.module_list[1] = r.list_path.c_str(); }, "more than one entry"},
        {"no output callback", [](Job_Records& r) { r.setup.output_callback = nullptr; },
         "output_callback is null"},
        {"set-up marker", [](Job_Records& r) { r.setup.setup_marker = 0; }, "setup_marker"},
    };
    // Every case starts from fresh records, so each change is tested alone.
    for (const Job_Case& c : cases) {
        Job_Records records(4, 2);
        c.change(records);
        // The paths may have been replaced: point at the current texts.
        records.settings.module_path = records.module_path.c_str();
        // The string members of Job_Records back these pointers; a change that assigned a new
        // string may have moved its text, so the pointers are refreshed after it.
        records.setup.aux_module_path_1 = records.aux_path_1.c_str();
        records.setup.aux_module_path_2 = records.aux_path_2.c_str();
        records.module_list[0] = records.list_path.c_str();
        const std::int32_t result = init_job(records);
        // An accepted job is destroyed at once so that the next case starts without an open job.
        if (c.reason == nullptr) {
            EXPECT_EQ(result, print_module_ok) << c.name << ": " << last_rejection();
            destroy_job();
            continue;
        }
        // Every refusal uses the same code and writes a null handle; the reason only has to appear
        // somewhere in the rejection text, so a short fragment is enough.
        EXPECT_EQ(result, print_module_unidentified_error) << c.name;
        EXPECT_EQ(m_job, nullptr) << c.name;
        EXPECT_NE(last_rejection().find(c.reason), std::string::npos)
            << c.name << ": " << last_rejection();
    }
}

TEST_F(CallChecksTest, PageSettingsAreCheckedAtInitPage) {
    const Job_Case cases[] = {
        {"mono gamma option in monochrome", [](Job_Records& r) { r.use_mono_gamma_option(7); },
         nullptr},
        {"page tag", [](Job_Records& r) { r.page.tag = 2; },
         "Print_Page_Settings.tag is 2, expected 3"},
        {"page marker", [](Job_Records& r) { r.page.page_marker = 1; }, "page_marker"},
        {"unknown colour mode", [](Job_Records& r) { r.page.color_mode = 5; },
         "color_mode is 5, expected 0 or 2 or 4 or 7"},
        {"reserved byte", [](Job_Records& r) { r.page.reserved_2c[0] = 9; }, "reserved_2c"},
        {"mono gamma option in colour",
         [](Job_Records& r) {
             r.use_mono_gamma_option(7);
             r.page.color_mode = 2;
         },
         "mono_gamma_option is set for colour mode 2"},
        {"mono gamma option with a gamma value",
         [](Job_Records& r) {
             r.use_mono_gamma_option(7);
             r.page.gamma = 22;
         },
         "gamma is 22, expected 0"},
        {"mono gamma option kind",
         [](Job_Records& r) {
             r.use_mono_gamma_option(4);
             r.mono_gamma.kind = 0;
         },
         "Print_Mono_Gamma_Option.kind is 0, expected 1"},
    };
    // InitJob must succeed first; the change comes afterwards and touches only page fields, which
    // are read at InitPage.
    for (const Job_Case& c : cases) {
        Job_Records records(4, 2);
        ASSERT_EQ(init_job(records), print_module_ok) << c.name << ": " << last_rejection();
        c.change(records);
        const std::int32_t result = init_page(records);
        if (c.reason == nullptr) {
            EXPECT_EQ(result, print_module_ok) << c.name << ": " << last_rejection();
        } else {
            EXPECT_EQ(result, print_module_unidentified_error) << c.name;
            EXPECT_NE(last_rejection().find(c.reason), std::string::npos)
                << c.name << ": " << last_rejection();
            // A refused InitPage must leave no page open, which a following BandOut shows by
            // answering with an order violation.
            EXPECT_EQ(first_band_out(), print_module_call_order_violation)
                << c.name << ": a refused InitPage opens no page";
        }
        destroy_job();
    }
}

TEST_F(CallChecksTest, BandRecordsAreCheckedAndARefusedBandChangesNothing) {
    struct Case {
        const char* name;
        std::function<void(Band_Records&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"not the next row",
         [](Band_Records& b) {
             // rect is left, top, right, bottom: a band starting at row 2 on a page that still
             // waits for row 0.
             b.rect = {0, 2, 4, 4};
         },
         "Print_Band_Rect.top is 2, expected 0"},
        {"bottom not top plus rows", [](Band_Records& b) { b.rect.bottom = 1; },
         "Print_Band_Rect.bottom is 1, expected 2"},
        {"right not the width", [](Band_Records& b) { b.rect.right = 3; },
         "Print_Band_Rect.right is 3, expected 4"},
        {"left not 0", [](Band_Records& b) { b.rect.left = 1; }, "Print_Band_Rect.left is 1"},
        {"three rows", [](Band_Records& b) { b.header.rows = 3; },
         "Print_Band_Header.rows is 3, expected 1 to 2"},
        {"no rows", [](Band_Records& b) { b.header.rows = 0; }, "Print_Band_Header.rows is 0"},
        {"no width", [](Band_Records& b) { b.header.width = 0; }, "Print_Band_Header.width is 0"},
        {"header reserved", [](Band_Records& b) { b.header.reserved_04 = 1; },
         "Print_Band_Header.reserved_04"},
        {"stride", [](Band_Records& b) { b.data.stride = 12; },
         "Print_Band_Data.stride is 12, expected 16"},
        {"no pixels", [](Band_Records& b) { b.data.pixels = nullptr; },
         "Print_Band_Data.pixels is null"},
        {"extra not zero", [](Band_Records& b) { b.extra.reserved_08 = 1; },
         "Print_Band_Extra byte 8"},
    };
    // All cases share one open page; because a refused band changes nothing, every case still
    // meets a page waiting for row 0.
    Job_Records records(4, 2);
    open_page(records);
    for (const Case& c : cases) {
        Band_Records band({plain_row, plain_row}, 0);
        c.change(band);
        EXPECT_EQ(band_out(band), print_module_unidentified_error) << c.name;
        EXPECT_NE(last_rejection().find(c.reason), std::string::npos)
            << c.name << ": " << last_rejection();
    }
    // Only its address is used, as a non-null fourth argument.
    int not_null = 0;
    EXPECT_EQ(first_band_out(&not_null), print_module_unidentified_error);
    EXPECT_EQ(last_rejection(), "BandOut's fourth argument is not null");

    // After all these refusals, the first band is still accepted as row 0.
    EXPECT_EQ(first_band_out(), print_module_ok) << "the page still waits for row 0";
    EXPECT_TRUE(last_rejection().empty());
}

// fail_call makes the chosen call of the named entry point answer with the given result once; the
// calls before it, and those run after the case, behave normally.
TEST_F(CallChecksTest, AnInjectedResultAnswersTheChosenCallOnce) {
    struct Case {
        const char* entry_point;
        int call_number;
        std::int32_t result;
    };
    const Case cases[] = {
        {"InitJob", 1, print_module_spooler_error},
        {"InitPage", 1, print_module_memory_write_failed},
        {"BandOut", 2, print_module_memory_write_failed},
        {"TerminatePage", 1, -99},
        {"DestroyJob", 1, print_module_unidentified_error},
    };
    // One job with a single page of two two-row bands; the BandOut case targets the second band.
    const char* const steps[] = {"InitJob", "InitPage",      "BandOut",
                                 "BandOut", "TerminatePage", "DestroyJob"};
    for (const Case& c : cases) {
        // Cleared so the InitJob case can check that nothing was written.
        output().clear();
        ASSERT_TRUE(fail_call(c.entry_point, c.call_number, c.result)) << c.entry_point;
        Job_Records records(4, 4);
        int entry_calls = 0;
        std::int32_t band_top = 0;
        for (const char* step : steps) {
            const std::string name = step;
            std::int32_t result = print_module_ok;
            if (name == "InitJob") {
                result = init_job(records);
            } else if (name == "InitPage") {
                result = init_page(records);
            } else if (name == "BandOut") {
                Band_Records band({plain_row, plain_row}, band_top);
                result = band_out(band);
                // Moves on to the next band's first row, so the second band starts at row 2.
                band_top += 2;
            } else if (name == "TerminatePage") {
                result = terminate_page();
            } else {
                result = m_calls->destroy_job(m_job);
            }
            // Stops at the armed call; its result must be the injected one, while every call
            // before it must succeed.
            if (name == c.entry_point && ++entry_calls == c.call_number) {
                EXPECT_EQ(result, c.result) << c.entry_point;
                break;
            }
            ASSERT_EQ(result, print_module_ok) << c.entry_point << " at " << step;
        }
        // An injected InitJob must still write a null handle and produce no output.
        if (std::string(c.entry_point) == "InitJob") {
            EXPECT_EQ(m_job, nullptr);
            EXPECT_TRUE(output().empty()) << "an injected InitJob starts nothing";
        }
        if (std::string(c.entry_point) == "DestroyJob") {
            // The injected DestroyJob did not end the job, so a real DestroyJob on the same handle
            // succeeds.
            EXPECT_EQ(m_calls->destroy_job(m_job), print_module_ok) << "the job was left as it was";
        } else {
            destroy_job();
        }
        // Cleared so the next case begins without a handle.
        m_job = nullptr;
    }
}

TEST_F(CallChecksTest, TheFaultSeamRefusesWhatItCannotArm) {
    // An unknown entry point, call number 0, a success result of 0, or a null name cannot be
    // armed.
    EXPECT_FALSE(fail_call("NoSuchEntryPoint", 1, -2));
    EXPECT_FALSE(fail_call("BandOut", 0, -2));
    EXPECT_FALSE(fail_call("BandOut", 1, 0));
    EXPECT_FALSE(fail_call(nullptr, 1, -2));
    EXPECT_TRUE(fail_call("TerminatePageEx", 1, -2));
}

TEST_F(CallChecksTest, AFailingOutputIsASpoolerErrorForTheRestOfTheJob) {
    Job_Records records(4, 2);
    ASSERT_EQ(init_job(records), print_module_ok) << last_rejection();
    // From here every output write fails.
    refuse_further_output();
    // Each call that writes output answers with the spooler error, while DestroyJob still succeeds
    // and ends the job.
    EXPECT_EQ(init_page(records), print_module_spooler_error);
    EXPECT_EQ(first_band_out(), print_module_spooler_error);
    EXPECT_EQ(terminate_page(), print_module_spooler_error);
    EXPECT_EQ(destroy_job(), print_module_ok);

    // A new job cannot even start its output stream, and its handle slot is written with null.
    ASSERT_EQ(init_job(records), print_module_spooler_error) << "the stream cannot start";
    EXPECT_EQ(m_job, nullptr);
}

// The first row of the second band ends the run of equal rows before it, so
// the output fails within that band, with one of its rows still to come.
TEST_F(CallChecksTest, AnOutputFailingWithinABandIsASpoolerErrorAtThatBand) {
    Job_Records records(4, 4);
    open_page(records);
    // The first band goes through before the output is made to fail.
    ASSERT_EQ(first_band_out(), print_module_ok) << last_rejection();
    refuse_further_output();
    const std::vector<Rgb> other_row(4, Rgb{9, 8, 7});
    Band_Records second({other_row, other_row}, 2);
    EXPECT_EQ(band_out(second), print_module_spooler_error);
    // The page cannot be completed once the output fails, so TerminatePage answers with the
    // spooler error too.
    EXPECT_EQ(terminate_page(), print_module_spooler_error);
    // The refused TerminatePage did not close the page, so DestroyJob finds it still open.
    EXPECT_EQ(destroy_job(), print_module_call_order_violation) << "the page was left open";
}

} // namespace
