/*
 * Checks the error records ZT_Error and ZT_Severe_Error: the fields given when they are made,
 * empty texts in place of null ones, the 259-character limit on the detail, the narrow function
 * name in the ANSI code page set by the test hook, and copies that own their narrow name. It also
 * checks that ZT_Error_Handler keeps its reports in the order they were reported.
 */
#include "odrin/error_handler.h"
#include "odrin/exception.h"
#include "odrin/smart_pointer.h"

#include "win32/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A made-up handle, only compared and never used to reach a module.
HINSTANCE fake_module() {
    return reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x1000));
}

constexpr const WCHAR* revision = u"$Workfile: raster $ $Revision: 37 $";

// Maps null to "<null>", so an expected "" proves a getter gave an empty string and not null.
std::u16string wide(const WCHAR* text) {
    return text ? std::u16string(text) : u"<null>";
}

TEST(ErrorRecord, HoldsEveryFieldAsThrown) {
    const WCHAR* function_name = u"ZT_RASTER_Plotter_Definition::initMetaCaps";
    const ZT_Error error(fake_module(), 103, function_name, u"DRC File", revision);
    EXPECT_EQ(error.get_module_handle(), fake_module());
    EXPECT_EQ(error.get_code(), 103);
    EXPECT_EQ(error.get_trace_count(), 0);
    // The pointers are compared, so the record keeps the static text as given instead of a copy.
    EXPECT_EQ(error.get_function_name(), function_name) << "the static text itself";
    EXPECT_STREQ(error.get_function_name_ansi(), "ZT_RASTER_Plotter_Definition::initMetaCaps");
    EXPECT_STREQ(error.what(), error.get_function_name_ansi());
    EXPECT_EQ(wide(error.get_detail()), u"DRC File");
    EXPECT_EQ(error.get_revision(), revision);
    EXPECT_EQ(error.get_trace(0), nullptr);
    // A plain error reports severity 2, and a severe one reports 4.
    EXPECT_EQ(error.get_severity(), 2);

    const ZT_Severe_Error severe(fake_module(), 102, u"raster", u"pPageImage", revision);
    EXPECT_EQ(severe.get_severity(), 4);
}

TEST(ErrorRecord, MissingTextsAreEmpty) {
    const ZT_Error error(nullptr, 100, nullptr, nullptr, nullptr);
    EXPECT_EQ(wide(error.get_function_name()), u"");
    EXPECT_STREQ(error.get_function_name_ansi(), "");
    EXPECT_EQ(wide(error.get_detail()), u"");
    EXPECT_EQ(wide(error.get_revision()), u"");
}

// The last character is '!', so a cut shows: 260 characters keep 259, the '!' is dropped and only
// x's remain.
TEST(ErrorRecord, DetailKeepsAtMost259CharactersAndIsTerminated) {
    struct Case {
        const char* name;
        std::size_t length;
        std::size_t kept;
    };
    const Case cases[] = {
        {"empty", 0, 0},        {"short", 8, 8},        {"fits exactly", 259, 259},
        {"one over", 260, 259}, {"far over", 300, 259},
    };
    for (const Case& c : cases) {
        std::u16string detail(c.length, u'x');
        if (c.length > 0)
            detail.back() = u'!';
        const ZT_Error error(nullptr, 104, u"raster", detail.c_str(), revision);
        const std::u16string stored = error.get_detail();
        EXPECT_EQ(stored.length(), c.kept) << c.name;
        EXPECT_EQ(stored, detail.substr(0, c.kept)) << c.name;
    }
}

class AnsiName : public ::testing::Test {
  protected:
    // Code page 0 after each test keeps a case's code page from reaching later tests.
    void TearDown() override { win32::testing::set_ansi_code_page(0); }
};

TEST_F(AnsiName, IsTheFunctionNameInTheAnsiCodePage) {
    struct Case {
        const char* name;
        UINT code_page;
        const WCHAR* function_name;
        const char* ansi;
    };
    // One character of a single-byte code page becomes one byte, and a character outside it
    // becomes '?'. In code page 65001 each character here takes two bytes. The narrow buffer holds
    // twice the character count, so a character that needs three bytes gives an empty name.
    const Case cases[] = {
        {"plain", 1252, u"RASTER_Driver::get_plotter_definition",
         "RASTER_Driver::get_plotter_definition"},
        {"Latin letters", 1252, u"Gr\u00FC\u00DFe",
         "Gr\xFC\xDF"
         "e"},
        {"euro sign", 1252, u"\u20AC", "\x80"},
        {"not in the code page", 1252, u"a\u4E2Db", "a?b"},
        {"two bytes a character", 65001, u"\u00FC\u00FC", "\xC3\xBC\xC3\xBC"},
        // Three bytes do not fit twice the character count: no copy, no overrun.
        {"too wide for the buffer", 65001, u"\u20AC", ""},
    };
    for (const Case& c : cases) {
        win32::testing::set_ansi_code_page(c.code_page);
        const ZT_Error error(nullptr, 100, c.function_name, nullptr, revision);
        EXPECT_STREQ(error.get_function_name_ansi(), c.ansi) << c.name;
    }
}

// The copy and the assigned record each own their narrow name, shown by the different pointers,
// and every field still reads correctly after the original is destroyed.
TEST(ErrorRecord, CopiesOwnTheirNarrowNameAndKeepEveryField) {
    auto original = std::make_unique<ZT_Severe_Error>(
        fake_module(), 102, u"RASTER_Driver::begin_picture", u"V_PMOD01.DLL", revision);
    original->add_trace(u"first handler");
    const ZT_Severe_Error copy(*original);
    ZT_Severe_Error assigned(nullptr, 0, u"other", u"other", u"other");
    // Assigning over a record that holds other texts replaces every field, the trace included.
    assigned = *original;
    const char* original_ansi = original->get_function_name_ansi();
    for (const ZT_Exception* record :
         {static_cast<const ZT_Exception*>(&copy), static_cast<const ZT_Exception*>(&assigned)})
        EXPECT_NE(record->get_function_name_ansi(), original_ansi);
    original.reset();

    for (const ZT_Exception* record :
         {static_cast<const ZT_Exception*>(&copy), static_cast<const ZT_Exception*>(&assigned)}) {
        EXPECT_EQ(record->get_module_handle(), fake_module());
        EXPECT_EQ(record->get_code(), 102);
        EXPECT_EQ(record->get_severity(), 4);
        EXPECT_EQ(wide(record->get_function_name()), u"RASTER_Driver::begin_picture");
        EXPECT_STREQ(record->get_function_name_ansi(), "RASTER_Driver::begin_picture");
        EXPECT_EQ(wide(record->get_detail()), u"V_PMOD01.DLL");
        EXPECT_EQ(record->get_revision(), revision);
        EXPECT_EQ(record->get_trace_count(), 1);
        EXPECT_EQ(wide(record->get_trace(0)), u"first handler");
    }
}

// The handler stores code, severity, name and detail of each report, in the order the reports were
// made.
TEST(ErrorHandler, KeepsWhatWasReported) {
    ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler);
    ASSERT_TRUE(handler);
    handler->report_error(ZT_Severe_Error(nullptr, 102, u"raster", u"pPageImage", revision));
    handler->report_error(ZT_Error(nullptr, 104, u"raster", u"InitJob", revision));
    const auto& reports = handler->get_reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].code, 102);
    EXPECT_EQ(reports[0].severity, 4);
    EXPECT_EQ(reports[0].function_name, u"raster");
    EXPECT_EQ(reports[0].detail, u"pPageImage");
    EXPECT_EQ(reports[1].code, 104);
    EXPECT_EQ(reports[1].severity, 2);
}

} // namespace
