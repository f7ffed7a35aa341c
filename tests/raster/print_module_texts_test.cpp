// The texts and paths of the print-module records (print_module_texts.cpp):
// the job information and the module set-up.
#include "print_records_fixture.h"

#include "output_callback.h"
#include "raster_state.h"

#include <gtest/gtest.h>

namespace {

// --- Module paths --------------------------------------------------------------

TEST_F(Print_Records, ModulePathsThatDoNotFitAreNotHandedOver) {
    const std::u16string long_folder = u"C:\\" + std::u16string(1008, u'f') + u"\\"; // 1012
    struct Case {
        const char* name;
        std::u16string folder;
        bool module_path, aux_paths, list;
    };
    // With the 12-character file names, the 1001-character folder of the first row gives
    // 1013-character paths and the 1012-character folder gives 1024. Only the 1024-character paths
    // are refused, while the folder itself, up to 1023 characters in the third row, still reaches
    // the module list.
    const Case cases[] = {
        {"every path fits", long_folder.substr(0, 1000) + u"\\", true, true, true},
        {"the folder alone fits", long_folder, false, false, true},
        {"the longest folder alone fits", u"C:\\" + std::u16string(1019, u'f') + u"\\", false,
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is copied into the shared raster state, cut to print_module_folder_capacity -
        // 1 characters and terminated.
        set_print_module_folder(c.folder);
        Print_Job_Settings settings{};
        device->fill_job_settings(&settings);
        EXPECT_EQ(settings.module_path != nullptr, c.module_path);
        Print_Module_Setup setup{};
        // With 8-bit colour mode off, the list names the folder alone, so it is handed over
        // whenever the folder fits.
        device->m_color8_mode = 0;
        device->fill_module_paths(&setup);
        EXPECT_EQ(setup.aux_module_path_1 != nullptr, c.aux_paths);
        EXPECT_EQ(setup.aux_module_path_2 != nullptr, c.aux_paths);
        EXPECT_EQ(setup.module_list != nullptr, c.list);
        // A refused module path leaves the shared text empty rather than holding a cut path.
        if (!c.module_path) {
            EXPECT_EQ(raster_state().print_texts.print_module_path[0], '\0');
        }
        // The same setup is filled again: with 8-bit colour mode on, the list entry is the folder
        // plus V_AUX004.DLL, so this call must drop the list exactly when the auxiliary paths do
        // not fit, overwriting the pointer from the first call.
        device->m_color8_mode = 1;
        device->fill_module_paths(&setup);
        EXPECT_EQ(setup.module_list != nullptr, c.aux_paths);
    }
}

// --- Job information ---------------------------------------------------------

TEST_F(Print_Records, JobInformationTexts) {
    struct Case {
        const char* name;
        std::u16string user, computer;
        win32::testing::OsVersion version;
        std::string user_text, computer_text, os_text;
    };
    // The names arrive in code page 1252, with ü as byte 0xFC and a character 1252 lacks as '?'. A
    // 62-character user name arrives whole, a 63-character one as empty text with length 0, and a
    // 20-character computer name is cut to 15.
    const Case cases[] = {
        {"plain names, 6.1",
         u"J\u00FCrgen",
         u"PLOTROOM",
         {6, 1, 7601},
         "J\xFC"
         "rgen",
         "PLOTROOM",
         "WinNT.6.1"},
        {"62 characters arrive whole",
         std::u16string(62, u'u'),
         std::u16string(15, u'C'),
         {5, 1, 2600},
         std::string(62, 'u'),
         std::string(15, 'C'),
         "WinNT.5.1"},
        {"a character 1252 lacks", u"\u56F3a", u"PC", {4, 0, 1381}, "?a", "PC", "WinNT.4.0"},
        {"a user name beyond the buffer, version 10",
         std::u16string(63, u'u'),
         std::u16string(20, u'C'),
         {10, 0, 19045},
         "",
         std::string(15, 'C'),
         "WinNT."},
    };
    // The job name is stored once in the shared texts; fill_job_info points at that buffer instead
    // of copying it, as the pointer check below shows.
    store_narrow_text(raster_state().print_texts.print_job_name, "plan.dwg");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win32::testing::set_user_name(c.user);
        win32::testing::set_computer_name(c.computer);
        win32::testing::set_os_version(c.version);
        Print_Job_Info info{};
        device->fill_job_info(&info);
        EXPECT_EQ(info.tag, 4);
        ASSERT_NE(info.user_name, nullptr);
        EXPECT_EQ(std::string(info.user_name), c.user_text);
        EXPECT_EQ(info.user_name_length, static_cast<std::int32_t>(c.user_text.size()));
        ASSERT_NE(info.computer_name, nullptr);
        EXPECT_EQ(std::string(info.computer_name), c.computer_text);
        EXPECT_EQ(info.computer_name_length, static_cast<std::int32_t>(c.computer_text.size()));
        EXPECT_EQ(info.job_name, raster_state().print_texts.print_job_name);
        EXPECT_EQ(info.job_name_length, 8);
        ASSERT_NE(info.driver_text, nullptr);
        EXPECT_EQ(std::string(info.driver_text), "VELKO ZDI 1.00");
        EXPECT_EQ(info.driver_text_length, 14);
        ASSERT_NE(info.os_text, nullptr);
        EXPECT_EQ(std::string(info.os_text), c.os_text);
        EXPECT_EQ(info.os_text_length, static_cast<std::int32_t>(c.os_text.size()));
        // Clearing the checked fields and requiring all_zero shows that no other field is written.
        Print_Job_Info rest = info;
        rest.tag = 0;
        rest.user_name = rest.job_name = rest.computer_name = rest.driver_text = rest.os_text =
            nullptr;
        rest.user_name_length = rest.job_name_length = rest.computer_name_length = 0;
        rest.driver_text_length = rest.os_text_length = 0;
        EXPECT_TRUE(all_zero(rest));
    }
}

TEST_F(Print_Records, OsTextOfThePreviousJobStaysWhenTheVersionCallFails) {
    win32::testing::set_os_version(win32::testing::OsVersion{5, 2, 3790});
    Print_Job_Info first{};
    device->fill_job_info(&first);
    ASSERT_EQ(std::string(first.os_text), "WinNT.5.2");

    // Once the version call fails, fill_job_info keeps the OS text from the previous job in the
    // shared state, so the first fill above is needed to store WinNT.5.2.
    win32::testing::fail_version_call(true);
    win32::testing::set_os_version(win32::testing::OsVersion{6, 1, 7601});
    Print_Job_Info next{};
    device->fill_job_info(&next);
    ASSERT_NE(next.os_text, nullptr);
    EXPECT_EQ(std::string(next.os_text), "WinNT.5.2");
    EXPECT_EQ(next.os_text_length, 9);
}

// --- Module set-up -----------------------------------------------------------

TEST_F(Print_Records, ModuleSetupNamesTheAuxiliaryModules) {
    struct Case {
        const char* name;
        std::u16string folder;
        std::int32_t color8_mode;
        std::string folder_text;
        std::string listed;
    };
    // Every path converts the folder to code page 1252 (ä becomes 0xE4, a character 1252 lacks
    // becomes '?'). The list's single entry is the folder plus V_AUX004.DLL only in 8-bit colour
    // mode, and otherwise the folder alone; a null entry ends the list.
    const Case cases[] = {
        {"8-bit colour mode", u"D:\\Apps\\Host\\drv\\", 1, "D:\\Apps\\Host\\drv\\",
         "D:\\Apps\\Host\\drv\\V_AUX004.DLL"},
        {"no 8-bit colour mode", u"D:\\Apps\\Host\\drv\\", 0, "D:\\Apps\\Host\\drv\\",
         "D:\\Apps\\Host\\drv\\"},
        {"folder in code page 1252", u"C:\\Pl\u00E4ne\\\u56F3\\drv\\", 0, "C:\\Pl\xE4ne\\?\\drv\\",
         "C:\\Pl\xE4ne\\?\\drv\\"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_print_module_folder(c.folder);
        device->m_color8_mode = c.color8_mode;
        Print_Module_Setup setup{};
        device->fill_module_paths(&setup);
        ASSERT_NE(setup.aux_module_path_1, nullptr);
        EXPECT_EQ(std::string(setup.aux_module_path_1), c.folder_text + "V_AUX002.DLL");
        ASSERT_NE(setup.aux_module_path_2, nullptr);
        EXPECT_EQ(std::string(setup.aux_module_path_2), c.folder_text + "V_AUX003.DLL");
        ASSERT_NE(setup.module_list, nullptr);
        ASSERT_NE(setup.module_list[0], nullptr);
        EXPECT_EQ(std::string(setup.module_list[0]), c.listed);
        EXPECT_EQ(setup.module_list[1], nullptr);
        EXPECT_EQ(setup.setup_marker, 1);
        // fill_module_paths installs the module write callback, which the print-module run in the
        // records test replaces afterwards.
        EXPECT_EQ(setup.output_callback, &print_module_write_callback);
        EXPECT_TRUE(all_zero(setup.reserved_1c));
        EXPECT_TRUE(all_zero(setup.reserved_28));
    }
}

} // namespace
