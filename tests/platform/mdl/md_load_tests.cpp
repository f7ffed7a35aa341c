/*
 * Tests how the reader's load and load_text refuse input: damaged or unopenable files, node names
 * that no path can reach, arguments it cannot use, and over-long file names. A refusal arrives as
 * a ZT_Error thrown by value. failed_load catches it, checks that it names MD_Object::load with no
 * module handle and no trace entries, and reduces it to its code and detail. Each case builds a
 * fresh MD_Object, so one case's state cannot leak into the next. The exception is the test that
 * loads twice on purpose, to show that a failed load leaves the earlier model in place.
 */
#include "mdl_fixtures.h"

#include "odrmdl/md_errors.h"
#include "odrmdl/md_object.h"

#include "odrin/error_handler.h"
#include "odrin/exception.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using mdl_test::fixture_path;
using mdl_test::narrow;

// Code and detail of a thrown error, kept after the exception object is gone so they can be
// compared with what the error handler recorded.
struct Failure {
    std::int32_t code;
    std::u16string detail;
};

// Loads `path` and returns the record that the load threw by value.
Failure failed_load(MD_Object& model, const std::u16string& path, int file_type = 5,
                    const WCHAR* separator = u"\\") {
    // If load returns normally, the test is marked failed and a record with code 0 and an empty
    // detail comes back.
    try {
        model.load(path.c_str(), file_type, separator);
    } catch (const ZT_Error& error) {
        // The record must name the load method itself and carry no module handle and no trace
        // entries.
        EXPECT_EQ(std::u16string(error.get_function_name()), u"MD_Object::load");
        EXPECT_EQ(error.get_module_handle(), nullptr);
        EXPECT_EQ(error.get_trace_count(), 0);
        return {error.get_code(), error.get_detail()};
    }
    ADD_FAILURE() << "no record thrown for " << narrow(path.c_str());
    return {0, u""};
}

// Each detail must begin with the full path and contain the place. For text that does not parse,
// the place is a line and column; for a file that cannot be opened, it is a phrase. The same
// record must also reach the handler exactly once.
TEST(MdLoad, DamagedFilesNameTheFileAndThePlace) {
    struct Case {
        const char* name;
        std::u16string file;
        std::int32_t code;
        std::u16string place;
    };
    // An empty file name makes fixture_path return the fixtures folder itself, so that case opens
    // a folder; its place is checked only up to "cannot be".
    const Case cases[] = {
        {"stray comma", u"damaged.DRC", md_error_file_damaged, u": line 3, column 34: "},
        {"ill-formed UTF-8", u"bad_utf8.DRC", md_error_file_damaged, u": line 1, column 45: "},
        {"top level not an object", u"not_an_object.DRC", md_error_file_damaged,
         u": line 2, column 3: the document must be an object of nodes"},
        {"missing file", u"absent.DRC", md_error_file_open, u": cannot be opened"},
        {"folder, not a file", u"", md_error_file_open, u": cannot be"},
    };
    for (const Case& c : cases) {
        // A new handler for each case, so get_reports holds only this load's reports.
        ZT_Smart_Pointer<ZT_Error_Handler> handler(new ZT_Error_Handler());
        MD_Object model(handler);
        const std::u16string path = fixture_path(c.file);
        const Failure failure = failed_load(model, path);
        EXPECT_EQ(failure.code, c.code) << c.name;
        // rfind from position 0 can match only at the start, so this checks that the detail begins
        // with the path.
        EXPECT_EQ(failure.detail.rfind(path, 0), 0u)
            << c.name << ": " << narrow(failure.detail.c_str());
        EXPECT_NE(failure.detail.find(c.place), std::u16string::npos)
            << c.name << ": " << narrow(failure.detail.c_str());
        // ASSERT returns from the whole test, so a missing report skips the remaining cases; the
        // [0] indexing below relies on it.
        ASSERT_EQ(handler->get_reports().size(), 1u) << c.name << ": reported once";
        EXPECT_EQ(handler->get_reports()[0].code, c.code) << c.name;
        EXPECT_EQ(handler->get_reports()[0].detail, failure.detail.c_str()) << c.name;
    }
}

// Names are checked against the separator passed to load_text, at any folder depth. An empty name,
// or one containing that separator, is refused. The place shows the member path with '/' inside a
// name escaped as ~1, as in JSON Pointer. Objects inside lists are not nodes, so an empty name
// there loads.
TEST(MdLoad, RefusesNodeNamesNoPathCanReach) {
    struct Case {
        const char* name;
        const char* text;
        const WCHAR* separator;
        const char16_t* place; // empty: the text loads
    };
    const Case cases[] = {
        {"empty name", R"({"": 1})", u"\\", u"member /: a node name"},
        {"separator in a value's name", R"({"a\\b": 1})", u"\\", u"member /a\\b: a node name"},
        {"separator in a nested folder", R"({"f": {"g": {"x\\": {}}}})", u"\\",
         u"member /f/g/x\\: a node name"},
        {"another separator", R"({"a/b": 1})", u"/", u"member /a~1b: a node name"},
        {"backslash beside another separator", R"({"a\\b": 1})", u"/", u""},
        {"objects in lists are not nodes", R"({"l": [{"": 1}]})", u"\\", u""},
    };
    for (const Case& c : cases) {
        MD_Object model(nullptr);
        try {
            // The text is parsed from memory; the path given here appears at the head of the
            // detail.
            model.load_text(c.text, u"C:\\names.DRC", md_file_type_description, c.separator);
            // Reached only when load_text returns, which passes only for a case that names no
            // place.
            EXPECT_EQ(std::u16string(c.place), u"") << c.name << ": loaded";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), md_error_file_damaged) << c.name;
            const std::u16string detail = error.get_detail();
            // A refusal passes only for a case that names a place.
            EXPECT_NE(std::u16string(c.place), u"") << c.name << ": " << narrow(detail.c_str());
            EXPECT_NE(detail.find(std::u16string(u"C:\\names.DRC: ") + c.place),
                      std::u16string::npos)
                << c.name << ": " << narrow(detail.c_str());
        }
    }
}

// Each of these cases must be refused with md_error_argument: a null or empty path, a file type
// the reader rejects, a null separator, or a separator two characters long.
TEST(MdLoad, RefusesArgumentsItCannotUse) {
    struct Case {
        const char* name;
        const WCHAR* path;
        int file_type;
        const WCHAR* separator;
    };
    // Kept alive for the whole loop because the cases hold pointers into its buffer through c_str.
    const std::u16string tree = fixture_path(u"tree.DRC");
    const Case cases[] = {
        {"no path", nullptr, 5, u"\\"},
        {"empty path", u"", 5, u"\\"},
        {"unknown file type", tree.c_str(), 4, u"\\"},
        {"no separator", tree.c_str(), 5, nullptr},
        {"two-character separator", tree.c_str(), 5, u"\\\\"},
    };
    for (const Case& c : cases) {
        MD_Object model(nullptr);
        try {
            model.load(c.path, c.file_type, c.separator);
            ADD_FAILURE() << c.name << ": loaded";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), md_error_argument) << c.name;
        }
    }
}

// After a good load of tree.DRC, a damaged load must not replace the model. The count property
// still has size 4, which is two UTF-16 units for "42" at 2 bytes each.
TEST(MdLoad, AFailedLoadKeepsTheEarlierModel) {
    MD_Object model(nullptr);
    model.load(fixture_path(u"tree.DRC").c_str(), md_file_type_description, u"\\");
    failed_load(model, fixture_path(u"damaged.DRC"));
    EXPECT_EQ(model.getPropertySize(u"\\values\\count", md_single_value), 4);
}

// Over 120 ".\\" segments push the name past 259 characters. The detail is then cut to exactly 259
// by dropping its start and prefixing "...", while the file name, line and column at its end
// survive.
TEST(MdLoad, ALongNameLosesItsBeginningButKeepsTheFileNameAndPlace) {
    std::u16string name = fixture_path(u"");
    for (int i = 0; i < 120; ++i)
        name += u".\\";
    name += u"damaged.DRC";
    ASSERT_GT(name.size(), 259u);
    MD_Object model(nullptr);
    try {
        model.load_text("{\n  \"a\": 1,\n}", name.c_str(), md_file_type_description, u"\\");
        ADD_FAILURE() << "loaded";
    } catch (const ZT_Error& error) {
        const std::u16string detail = error.get_detail();
        EXPECT_EQ(error.get_code(), md_error_file_damaged);
        EXPECT_EQ(detail.size(), 259u);
        // rfind from position 0 checks that the detail begins with the ellipsis.
        EXPECT_EQ(detail.rfind(u"...", 0), 0u);
        EXPECT_NE(detail.find(u"\\damaged.DRC: line 3, column 1: "), std::u16string::npos)
            << narrow(detail.c_str());
    }
}

} // namespace
