// Stored plotter configurations: taking, applying, the JSON file and its
// damages.
#include "conf_fixture.h"

#include "odrin/exception.h"
#include "odrin/stored_configuration.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include <unistd.h>

namespace {

// Checks ZT_Stored_Plotter_Configuration, a plain record of a configuration's values. take_from
// reads the values out, apply_to writes them back, text and parse convert to and from JSON text,
// and save and load do the same through a file. Load failures throw ZT_Error with code 106 and a
// detail that starts with the place in the text and ends with the file path. Files that cannot be
// read or written throw code 105. The fixture gives each process its own temporary folder and
// resets injected Win32 faults after every test.
class Stored_Configuration : public Conf_Test {
  protected:
    void SetUp() override {
        Conf_Test::SetUp();
        m_folder = std::filesystem::temp_directory_path() /
                   ("conf_tests_stored_" + std::to_string(::getpid()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        win32::testing::reset();
        std::filesystem::remove_all(m_folder);
        Conf_Test::TearDown();
    }
    // path_of builds the full path without creating anything; write also stores the given bytes
    // there unchanged, in binary mode.
    ZT_String path_of(const char* name) const { return ZT_String((m_folder / name).u16string()); }
    ZT_String write(const char* name, const std::string& text) const {
        // The ofstream is a temporary, so the file is flushed and closed at the end of this
        // statement, before anything loads it.
        std::ofstream(m_folder / name, std::ios::binary) << text;
        return path_of(name);
    }

    std::filesystem::path m_folder;
};

TEST_F(Stored_Configuration, TakesEveryKeptValue) {
    // The expected values are the sample configuration's, and the custom values keep their order:
    // the long Device_ID, then a boolean, then the string Name.
    const auto stored = ZT_Stored_Plotter_Configuration::take_from(*make_sample_configuration());
    EXPECT_EQ(stored.media_source, u"P1");
    EXPECT_EQ(stored.media_size, u"A1_Roll_Paper_Landscape");
    EXPECT_EQ(stored.copies, 2);
    EXPECT_EQ(stored.printable_bounds, (ZT_Media_Bounds{1, 840, 2, 593}));
    EXPECT_EQ(stored.media_option_state, 5);
    EXPECT_EQ(stored.res_color_mem_entry, u"grey");
    EXPECT_EQ(stored.res_color_mem_resolution, 1);
    EXPECT_EQ(stored.res_color_mem_setting, (ZT_ResColorMem_Setting{-256, {720, 720}}));
    ASSERT_EQ(stored.custom_values.size(), 3u);
    EXPECT_EQ(stored.custom_values[0].long_value, 2);
    EXPECT_TRUE(stored.custom_values[1].boolean_value);
    EXPECT_EQ(stored.custom_values[2].string_value, u"plot");
}

// Single-precision values in the shortest text that reads back the same.
TEST_F(Stored_Configuration, FloatsAreWrittenInTheirShortestText) {
    ZT_Stored_Plotter_Configuration stored;
    // Each pattern ends in the comma or newline that follows the number, so a number cannot match
    // as part of a longer one. 207.052333f must be written as 207.05234 and 1.0e20f as 1e+20, the
    // shortest texts that read back as the same floats.
    stored.printable_bounds = {2.963333f, 207.052333f, -0.1f, 1.0e20f};
    stored.res_color_mem_setting.resolution = {360, 720.5f};
    const std::string text = stored.text();
    for (const char* number : {"2.963333,", "207.05234,", "-0.1,", "1e+20\n", "360,", "720.5\n"})
        EXPECT_NE(text.find(number), std::string::npos) << number << "\n" << text;
    // Parsing the text back must give an equal record, so no float loses precision on the way.
    EXPECT_EQ(ZT_Stored_Plotter_Configuration::parse(text, ZT_String(u"x")), stored);
}

TEST_F(Stored_Configuration, FileRoundTripRestoresTheConfiguration) {
    auto stored = ZT_Stored_Plotter_Configuration::take_from(*make_sample_configuration());
    // The key holds non-ASCII text, including a character outside the Basic Multilingual Plane.
    // The value is the lowest int32, written as -2147483647 - 1 because the literal 2147483648
    // does not fit an int before the minus applies.
    stored.custom_values.push_back(
        {u"Caf\u00e9 \U0001F5A8", ZT_Custom_Data_Type::Long, -2147483647 - 1, false, {}});
    // A negative fractional bound checks both the sign and the float text through the file.
    stored.printable_bounds.x_min = -18.425f;
    const ZT_String path = path_of("plotter.json");
    stored.save(path);
    const auto loaded = ZT_Stored_Plotter_Configuration::load(path);
    EXPECT_EQ(loaded, stored);

    ZT_Std_Plotter_Configuration restored;
    // The record is applied to an empty standard configuration and taken again, which must give
    // the same record, so apply_to sets every value that take_from reads.
    loaded.apply_to(restored);
    EXPECT_EQ(ZT_Stored_Plotter_Configuration::take_from(restored), stored);
}

TEST_F(Stored_Configuration, ApplyUpdatesItemsByKeyAndKeepsTheOthers) {
    const auto cfg = make_sample_configuration();
    const auto kept_item = cfg->get_custom_configuration()->find_item(u"Device_ID");
    ZT_Stored_Plotter_Configuration stored;
    stored.media_size = u"A4_Roll_Paper_Portrait";
    stored.custom_values = {{u"Device_ID", ZT_Custom_Data_Type::Long, 3, false, {}},
                            {u"Extra", ZT_Custom_Data_Type::Boolean, 0, true, {}}};
    // apply_to overwrites the stored Device_ID, adds Extra and keeps Name, which the record does
    // not mention; the media option settings are absent afterwards.
    stored.apply_to(*cfg);

    const auto custom = cfg->get_custom_configuration();
    EXPECT_EQ(custom->find_item(u"Device_ID")->get_data()->get_long_value(), 3);
    EXPECT_TRUE(custom->find_item(u"Extra")->get_data()->get_boolean_value());
    EXPECT_EQ(custom->find_item(u"Name")->get_data()->get_string_value(), u"plot");
    // kept_item still reads 2 though Device_ID now reads 3, so apply_to put a new item in place
    // instead of changing the old one.
    EXPECT_EQ(kept_item->get_data()->get_long_value(), 2)
        << "a reference taken before is a different item now";
    EXPECT_EQ(cfg->get_media_configuration()->get_media_size(), u"A4_Roll_Paper_Portrait");
    EXPECT_FALSE(cfg->get_media_configuration()->get_option_settings());
}

TEST_F(Stored_Configuration, ADamagedFileNamesThePlaceAndTheFile) {
    const std::string valid = R"({"format": "odrin-plotter-configuration", "version": 1,
        "media": {"source": "P0", "size": "A4", "copies": 1, "printable_bounds": [0, 210, 0, 297]},
        "res_color_mem": {"entry": "colour", "resolution": 0, "color_value": 4, "dpi": [360, 360]},
        "custom": [{"key": "Device_ID", "type": "long", "value": 1}]})";
    struct Case {
        const char* name;
        std::string text;
        std::u16string_view place;
    };
    // replaced changes the first place where from occurs in valid; each from string used below
    // occurs there.
    auto replaced = [&valid](const std::string& from, const std::string& to) {
        std::string text = valid;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // The bounds are replaced by 100000 nested arrays. The expected detail is a member path
    // running into the nesting, not a syntax error.
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const Case cases[] = {
        {"empty file", "", u"line 1, column 1: syntax error"},
        {"cut short", valid.substr(0, 20), u"line 1, column 21: syntax error"},
        {"not UTF-8", replaced("\"P0\"", "\"P\xff\""), u"line 2, column 31: syntax error"},
        {"a NUL byte", replaced("\"P0\"", std::string("\"P0\"\0", 5)),
         u"line 2, column 33: unexpected NUL byte"},
        {"an escaped NUL", replaced("\"P0\"", "\"P\\u0000\""),
         u"member /media/source: a text must not hold U+0000"},
        {"number beyond a double", replaced("[0, 210, 0, 297]", "[0, 1e400, 0, 297]"),
         u"line 2, column 90: number overflow parsing '1e400'"},
        {"negative number beyond a double", replaced("[0, 210, 0, 297]", "[0, 210, -1e400, 297]"),
         u"line 2, column 96: number overflow parsing '-1e400'"},
        {"number beyond a float", replaced("[0, 210, 0, 297]", "[0, 1e300, 0, 297]"),
         u"member /media/printable_bounds/1: expected a number from -3.40282e+38 to 3.40282e+38"},
        {"nested 100000 deep", replaced("[0, 210, 0, 297]", deep),
         u"member /media/printable_bounds/0/0/0/0/0/0"},
        {"not the format", replaced("odrin-plotter-configuration", "other"),
         u"member /format: expected"},
        {"later version", replaced("\"version\": 1", "\"version\": 2"),
         u"member /version: expected version 1"},
        {"media missing", replaced("\"media\"", "\"medium\""),
         u"member /medium: unknown member \"medium\""},
        {"unknown member", replaced("\"copies\": 1", "\"copiez\": 7"),
         u"member /media/copiez: unknown member \"copiez\""},
        {"member given twice", replaced("\"copies\": 1", "\"copies\": 1, \"copies\": 2"),
         u"member /media/copies: this member is given more than once"},
        {"copies missing", replaced("\"copies\": 1, ", ""),
         u"member /media/copies: this member is missing"},
        {"copies as text", replaced("\"copies\": 1", "\"copies\": \"1\""),
         u"member /media/copies: expected an integer from -2147483648 to 2147483647"},
        {"copies too large", replaced("\"copies\": 1", "\"copies\": 2147483648"),
         u"member /media/copies: expected an integer from"},
        {"three bounds", replaced("[0, 210, 0, 297]", "[0, 210, 0]"),
         u"member /media/printable_bounds: expected an array of 4 numbers"},
        {"bound as text", replaced("[0, 210, 0, 297]", "[0, \"210\", 0, 297]"),
         u"member /media/printable_bounds/1: expected a number"},
        {"unknown item type", replaced("\"long\"", "\"short\""),
         u"member /custom/0/type: expected"},
        {"boolean item with a number",
         replaced("\"long\", \"value\": 1", "\"boolean\", \"value\": 1"),
         u"member /custom/0/value: expected true or false"},
        {"custom item given twice",
         replaced("[{\"key\": \"Device_ID\", \"type\": \"long\", \"value\": 1}]",
                  "[{\"key\": \"Device_ID\", \"type\": \"long\", \"value\": 1}, "
                  "{\"key\": \"Device_ID\", \"type\": \"long\", \"value\": 2}]"),
         u"member /custom/1/key: the custom item \"Device_ID\" is given more than once"},
        {"custom not a list", replaced("[{\"key\"", "{\"x\": [{\"key\"") + "}",
         u"member /custom: expected an array"},
        {"document not an object", "[]", u"member /: expected an object"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ZT_String path = write("damaged.json", c.text);
        try {
            ZT_Stored_Plotter_Configuration::load(path);
            ADD_FAILURE() << "loaded";
        } catch (const ZT_Error& error) {
            const std::u16string_view detail = error.get_detail();
            EXPECT_EQ(error.get_code(), 106);
            // Only the start of the detail is compared with the place, so the message may continue
            // after it; the file path must end the detail.
            EXPECT_EQ(detail.substr(0, c.place.size()), c.place) << narrow(detail);
            EXPECT_TRUE(detail.ends_with(path.view())) << narrow(detail);
        }
    }
    // The unchanged text loads, which shows that each failure above came from its single
    // replacement.
    const auto loaded = ZT_Stored_Plotter_Configuration::load(write("valid.json", valid));
    EXPECT_EQ(loaded.custom_values.size(), 1u) << "the unchanged text loads";
}

// A missing file, a missing folder and injected failed or short Win32 writes all throw ZT_Error
// with code 105. Unlike ZT_Plotter_IO::write, save treats a short write as an error rather than
// returning a partial count.
TEST_F(Stored_Configuration, FilesThatCannotBeReadOrWrittenAreErrors) {
    struct Case {
        const char* name;
        std::function<void()> run;
    };
    const ZT_Stored_Plotter_Configuration stored;
    const Case cases[] = {
        {"missing file", [&] { ZT_Stored_Plotter_Configuration::load(path_of("missing.json")); }},
        {"missing folder", [&] { stored.save(path_of("missing/plotter.json")); }},
        {"failed write",
         [&] {
             win32::testing::fail_write_at(1);
             stored.save(path_of("full.json"));
         }},
        {"short write",
         [&] {
             win32::testing::short_write_at(1, 10);
             stored.save(path_of("short.json"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.run();
            ADD_FAILURE() << "no error record";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), 105);
        }
        // Resetting after each case stops an injected fault that did not fire from affecting the
        // next case.
        win32::testing::reset();
    }
}

} // namespace
