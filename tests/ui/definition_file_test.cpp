#include "definition_file.h"
#include "definition_samples.h"
#include "scratch_folder.h"
#include "ui_state.h"
#include "working_copy.h"

#include "win32/testing.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

namespace {

class DefinitionFileTest : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }

    // Reads the file as the dialog's opening does.
    std::string read_into_definition_text(const char* name) {
        const Definition_File file(OpenFileForRead(folder.file(name).c_str()));
        EXPECT_TRUE(file.is_open()) << name;
        ReadDefinitionText(file.get());
        return DefinitionText;
    }

    Scratch_Folder folder;
};

TEST_F(DefinitionFileTest, WrappersReadAndWriteWholeBuffers) {
    const std::u16string path = folder.file("velko4xx6xx.px_");
    HANDLE created = CreateFileAlways(path.c_str());
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteWholeBuffer(created, "abcdef", 6), 6u);
    HANDLE second = CreateFileAlways(path.c_str());
    EXPECT_NE(second, INVALID_HANDLE_VALUE) << "shared for reading and writing";
    CloseFileHandle(second);
    EXPECT_TRUE(CloseFileHandle(created));
    EXPECT_EQ(WriteWholeBuffer(created, "abcdef", 6), 0u) << "closed";

    folder.put("velko4xx6xx.px_", "abcdef");
    HANDLE reader = OpenFileForRead(path.c_str());
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE other_reader = OpenFileForRead(path.c_str());
    EXPECT_NE(other_reader, INVALID_HANDLE_VALUE) << "others may read meanwhile";
    EXPECT_EQ(CreateFileAlways(path.c_str()), INVALID_HANDLE_VALUE) << "but not write";
    CloseFileHandle(other_reader);
    EXPECT_EQ(GetFileLength(reader), 6u);
    char buffer[6];
    EXPECT_EQ(ReadWholeBuffer(reader, buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
    EXPECT_EQ(ReadWholeBuffer(reader, buffer, 1), 0u) << "nothing left to read";
    EXPECT_TRUE(CloseFileHandle(reader));

    HANDLE emptied = CreateFileAlways(path.c_str());
    EXPECT_EQ(GetFileLength(emptied), 0u) << "an existing file is emptied";
    CloseFileHandle(emptied);
    EXPECT_EQ(OpenFileForRead(folder.file("missing").c_str()), INVALID_HANDLE_VALUE);
}

TEST_F(DefinitionFileTest, FaultsShowOnlyInTheResults) {
    folder.put("data", "abcdef");
    const std::u16string path = folder.file("data");

    win32::testing::fail_open_at(1);
    EXPECT_EQ(OpenFileForRead(path.c_str()), INVALID_HANDLE_VALUE);
    win32::testing::fail_open_at(1);
    EXPECT_EQ(CreateFileAlways(path.c_str()), INVALID_HANDLE_VALUE);
    EXPECT_EQ(folder.contents("data"), "abcdef") << "a failed create empties nothing";

    const Definition_File reader(OpenFileForRead(path.c_str()));
    char buffer[6];
    win32::testing::short_read_at(1, 5);
    EXPECT_EQ(ReadWholeBuffer(reader.get(), buffer, 6), 0u);

    const Definition_File writer(CreateFileAlways(folder.file("out").c_str()));
    win32::testing::short_write_at(1, 3);
    EXPECT_EQ(WriteWholeBuffer(writer.get(), "abcdef", 6), 0u);
    win32::testing::fail_write_at(1);
    EXPECT_EQ(WriteWholeBuffer(writer.get(), "abcdef", 6), 0u);
}

TEST_F(DefinitionFileTest, ReadingIntoTheTextBuffer) {
    const std::string longest(definition_text_capacity - 1, 'a');
    folder.put("longest", longest);
    folder.put("too_long", longest + "a");
    folder.put("short", "<velko>");
    folder.put("empty", "");
    folder.put("beyond_4_gib", "<velko>");
    std::filesystem::resize_file(folder.host("beyond_4_gib"), (std::uintmax_t{1} << 32) + 7);

    EXPECT_EQ(read_into_definition_text("longest"), longest);
    EXPECT_EQ(read_into_definition_text("short"), "<velko>")
        << "the text ends right after the bytes read";
    EXPECT_EQ(read_into_definition_text("too_long"), "") << "a file too long is not read";
    EXPECT_EQ(read_into_definition_text("empty"), "");
    EXPECT_EQ(read_into_definition_text("beyond_4_gib"), "")
        << "a file whose size has a high part is too long, whatever its low part";
    std::memcpy(DefinitionText, "stale", 6);
    win32::testing::short_read_at(1, 3);
    EXPECT_EQ(read_into_definition_text("short"), "") << "a short read leaves the text empty";
}

TEST_F(DefinitionFileTest, WritingTheDocument) {
    const std::u16string path = folder.file("velko4xx6xx.px_");
    WriteDefinitionFile(path.c_str(), Definition_Source::defaults);
    EXPECT_EQ(folder.contents("velko4xx6xx.px_"), default_document()) << "no NUL in the file";

    folder.put("velko4xx6xx.px_", "older");
    win32::testing::fail_open_at(1);
    std::memset(DefinitionText, 0, sizeof DefinitionText);
    WriteDefinitionFile(path.c_str(), Definition_Source::defaults);
    EXPECT_EQ(folder.contents("velko4xx6xx.px_"), "older");
    EXPECT_EQ(std::string(DefinitionText), default_document()) << "the text is built all the same";

    win32::testing::short_write_at(1, 100);
    WriteDefinitionFile(path.c_str(), Definition_Source::defaults);
    EXPECT_EQ(folder.contents("velko4xx6xx.px_"), default_document().substr(0, 100));
}

} // namespace
