// The driver's side of the module interface: error texts, loading by file
// name from the print-module folder, and the narrow text buffers.
#include "print_module.h"
#include "print_module_fixture.h"
#include "raster_state.h"

#include "win32/module.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

TEST(PrintModuleErrorText, EveryResultHasItsText) {
    struct Case {
        std::int32_t result;
        std::u16string text;
    };
    // Codes -1, -3, 1 and -16 have no text of their own and share the fallback text.
    const Case cases[] = {
        {-2, u"API Call Procedure Violation"},
        {-4, u"Failed to write to memory."},
        {-5, u"Incorrect handle used."},
        {-10, u"An error has occurred. The cause cannot be identified."},
        {-15, u"Spooler Error"},
        {-1, u"Other Error"},
        {-3, u"Other Error"},
        {1, u"Other Error"},
        {-16, u"Other Error"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(print_module_error_text(c.result), c.text) << "result " << c.result;
}

// The whole buffer is cleared before copying so no characters of a longer earlier folder remain.
void set_print_module_folder(const std::u16string& folder) {
    std::fill(std::begin(raster_state().print_module_folder),
              std::end(raster_state().print_module_folder), u'\0');
    std::copy(folder.begin(), folder.end(), raster_state().print_module_folder);
}

// Widens byte by byte, which is right only for ASCII text.
std::u16string widened(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

TEST(PrintModuleHolder, LoadsFromThePrintModuleFolderAndFindsEveryEntryPoint) {
    set_print_module_folder(widened(module_folder()));
    {
        const Print_Module module;
        ASSERT_TRUE(module.is_loaded());
        const Print_Module_Entry_Points* calls = module.entry_points();
        ASSERT_NE(calls, nullptr);
        EXPECT_NE(calls->reset_job, nullptr);
        EXPECT_NE(calls->terminate_page_ex, nullptr);
        // The module is in the process only while a holder exists.
        EXPECT_NE(GetModuleHandleW(u"V_PMOD01.DLL"), nullptr);
    }
    EXPECT_EQ(GetModuleHandleW(u"V_PMOD01.DLL"), nullptr) << "the holder frees the module";
}

TEST(PrintModuleHolder, AMissingModuleOrAnOverlongFolderLoadsNothing) {
    struct Case {
        const char* name;
        std::u16string folder;
    };
    // The build folder plus a subfolder that holds no module.
    const std::u16string no_module = widened(module_folder()) + u"no_such_folder\\";
    const Case cases[] = {
        {"folder without the module", no_module},
        {"folder that leaves no room for the name",
         std::u16string(print_module_folder_capacity - 5, u'a') + u"\\"},
    };
    for (const Case& c : cases) {
        set_print_module_folder(c.folder);
        // A fresh holder per case, so each case loads on its own.
        const Print_Module module;
        EXPECT_FALSE(module.is_loaded()) << c.name;
        EXPECT_EQ(module.entry_points(), nullptr) << c.name;
    }
}

TEST(PrintModuleBuffers, TextsAreCutToTheirLimitsAndStayTerminated) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t stored;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"at the limit", std::string(print_user_name_limit, 'u'), print_user_name_limit},
        {"one past the limit", std::string(print_user_name_limit + 1, 'u'), print_user_name_limit},
        {"far past the limit", std::string(4096, 'u'), print_user_name_limit},
    };
    for (const Case& c : cases) {
        // Filled with x first, so a text stored without its terminator would read back with x's
        // after it and fail the comparison.
        std::fill(std::begin(raster_state().print_texts.print_user_name),
                  std::end(raster_state().print_texts.print_user_name), 'x');
        // The count stored is the text's length capped at print_user_name_limit: 4096 characters
        // store the limit.
        EXPECT_EQ(store_narrow_text(raster_state().print_texts.print_user_name, c.text), c.stored)
            << c.name;
        EXPECT_EQ(std::string(raster_state().print_texts.print_user_name),
                  c.text.substr(0, c.stored))
            << c.name;
    }
    // The module list points at the stored list path and ends with a null entry.
    EXPECT_EQ(raster_state().print_texts.print_module_list[0],
              raster_state().print_texts.print_module_list_path);
    EXPECT_EQ(raster_state().print_texts.print_module_list[1], nullptr);
}

} // namespace
