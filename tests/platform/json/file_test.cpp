// Whole files through the system's file calls.
#include "odrjson/json_file.h"

#include "win32/utf8.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Fault = odrjson::File_Error::Fault;

// Each test gets its own folder from mkdtemp, so runs share no files, and TearDown deletes the
// folder with everything in it.
class Json_File : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "json-file-XXXXXX").string();
        // mkdtemp replaces the XXXXXX in place, so afterwards pattern holds the name of the folder
        // it created.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }
    // The read and write calls take UTF-16 paths, so each name is joined to the folder and then
    // converted.
    std::u16string path(const char* name) const {
        return win32::utf8_to_utf16((m_folder / name).string());
    }

    fs::path m_folder;
};

// Runs call and returns the fault carried by the File_Error it throws. If nothing is thrown, the
// test fails, and cannot_read is returned only so that the function has a value to give.
Fault fault_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const odrjson::File_Error& error) {
        return error.fault();
    }
    ADD_FAILURE() << "no error";
    return Fault::cannot_read;
}

TEST_F(Json_File, WritesAndReadsWholeFiles) {
    // The length 11 keeps the NUL and the x after it, so the round trip must carry bytes past an
    // embedded NUL.
    const std::string bytes("{\"a\": 1}\n\0x", 11);
    odrjson::write_file(path("f.json").c_str(), bytes);
    EXPECT_EQ(odrjson::read_file(path("f.json").c_str(), bytes.size()), bytes);
    odrjson::write_file(path("f.json").c_str(), "");
    EXPECT_EQ(odrjson::read_file(path("f.json").c_str(), 0), "");
}

TEST_F(Json_File, RefusesWhatCannotBeHad) {
    odrjson::write_file(path("f.json").c_str(), "12345");
    // The limit 4 is one byte short of the five bytes written, so the read is refused as
    // too_large.
    EXPECT_EQ(fault_of([&] { odrjson::read_file(path("f.json").c_str(), 4); }), Fault::too_large);
    EXPECT_EQ(fault_of([&] { odrjson::read_file(path("none.json").c_str(), 9); }),
              Fault::cannot_open);
    EXPECT_EQ(fault_of([&] { odrjson::read_file(path("").c_str(), 9); }), Fault::cannot_open);
    ASSERT_EQ(mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    // Opening a FIFO to read it would wait for a writer, so the read must refuse it as not_a_file.
    EXPECT_EQ(fault_of([&] { odrjson::read_file(path("fifo").c_str(), 9); }), Fault::not_a_file)
        << "refused at once, not waited on";
    // The folder "no" does not exist, so the file cannot be created.
    EXPECT_EQ(fault_of([&] { odrjson::write_file(path("no/f.json").c_str(), "x"); }),
              Fault::cannot_create);
}

} // namespace
