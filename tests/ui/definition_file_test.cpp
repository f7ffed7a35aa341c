/*
 * Exercises the Win32 file wrappers and the global definition text buffer in a scratch folder,
 * with win32::testing injecting failed opens, short or failed reads and writes, and failed moves.
 * The cases cover share modes, create-new-only behaviour, links, and whole-buffer transfers that
 * report 0 on any short count. They also cover ReadDefinitionText's size limits and
 * WriteDefinitionFile, which rebuilds the text but leaves the old file when a step fails. The
 * fixture's TearDown clears the injected faults after each test.
 */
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
    // Injected faults are cleared here so an unused fault plan cannot reach the next test.
    void TearDown() override { win32::testing::reset(); }

    // Reads the file as the dialog's opening does.
    std::string read_into_definition_text(const char* name) {
        const Definition_File file(OpenFileForRead(folder.file(name).c_str()));
        EXPECT_TRUE(file.is_open()) << name;
        ReadDefinitionText(file.get());
        // DefinitionText is a shared buffer; copying it into a string keeps this result after the
        // next read overwrites it.
        return DefinitionText;
    }

    Scratch_Folder folder;
};

TEST_F(DefinitionFileTest, WrappersReadAndWriteWholeBuffers) {
    const std::u16string path = folder.file("velko4xx6xx.px_");
    HANDLE created = CreateNewFile(path.c_str(), nullptr);
    ASSERT_NE(created, INVALID_HANDLE_VALUE);
    EXPECT_EQ(WriteWholeBuffer(created, "abcdef", 6), 6u);
    // The writing handle shares nothing, so a reader is refused while it stays open.
    EXPECT_EQ(OpenFileForRead(path.c_str()), INVALID_HANDLE_VALUE) << "shared with no one";
    EXPECT_EQ(CreateNewFile(path.c_str(), nullptr), INVALID_HANDLE_VALUE) << "only a new file";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_TRUE(CloseFileHandle(created));
    // After the close, the same handle value writes nothing and reports 0.
    EXPECT_EQ(WriteWholeBuffer(created, "abcdef", 6), 0u) << "closed";
    // The link points to a name that does not exist. Refusing the link must not create that
    // target, which the next check confirms.
    std::filesystem::create_symlink(folder.host("absent"), folder.host("link"));
    EXPECT_EQ(CreateNewFile(folder.file("link").c_str(), nullptr), INVALID_HANDLE_VALUE)
        << "a link is not followed";
    EXPECT_FALSE(std::filesystem::exists(folder.host("absent")));

    HANDLE reader = OpenFileForRead(path.c_str());
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    HANDLE other_reader = OpenFileForRead(path.c_str());
    EXPECT_NE(other_reader, INVALID_HANDLE_VALUE) << "others may read meanwhile";
    // Readers share read and write access, yet a writer is still refused while they hold the file
    // open.
    EXPECT_EQ(CreateFileW(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                          OPEN_EXISTING, 0, nullptr),
              INVALID_HANDLE_VALUE)
        << "but not write";
    CloseFileHandle(other_reader);
    EXPECT_EQ(GetFileLength(reader), 6u);
    char buffer[6];
    EXPECT_EQ(ReadWholeBuffer(reader, buffer, 6), 6u);
    EXPECT_EQ(std::string(buffer, 6), "abcdef");
    // At end of file a one-byte read returns 0.
    EXPECT_EQ(ReadWholeBuffer(reader, buffer, 1), 0u) << "nothing left to read";
    EXPECT_TRUE(CloseFileHandle(reader));
    EXPECT_EQ(OpenFileForRead(folder.file("missing").c_str()), INVALID_HANDLE_VALUE);
}

TEST_F(DefinitionFileTest, FaultsShowOnlyInTheResults) {
    folder.put("data", "abcdef");
    const std::u16string path = folder.file("data");

    win32::testing::fail_open_at(1);
    EXPECT_EQ(OpenFileForRead(path.c_str()), INVALID_HANDLE_VALUE);
    win32::testing::fail_open_at(1);
    EXPECT_EQ(CreateNewFile(folder.file("new").c_str(), nullptr), INVALID_HANDLE_VALUE);

    const Definition_File reader(OpenFileForRead(path.c_str()));
    char buffer[6];
    // The first read returns 5 of the 6 bytes; ReadWholeBuffer reports 0, not 5.
    win32::testing::short_read_at(1, 5);
    EXPECT_EQ(ReadWholeBuffer(reader.get(), buffer, 6), 0u);

    const Definition_File writer(CreateNewFile(folder.file("out").c_str(), nullptr));
    win32::testing::short_write_at(1, 3);
    EXPECT_EQ(WriteWholeBuffer(writer.get(), "abcdef", 6), 0u);
    win32::testing::fail_write_at(1);
    EXPECT_EQ(WriteWholeBuffer(writer.get(), "abcdef", 6), 0u);
}

TEST_F(DefinitionFileTest, ReadingIntoTheTextBuffer) {
    // capacity - 1 bytes leave one byte for the terminator; one byte more makes the file too long
    // to read.
    const std::string longest(definition_text_capacity - 1, 'a');
    folder.put("longest", longest);
    folder.put("too_long", longest + "a");
    folder.put("short", "<velko>");
    folder.put("empty", "");
    folder.put("beyond_4_gib", "<velko>");
    // The length is 2^32 + 7, so its low 32 bits alone (7) would fit the buffer.
    std::filesystem::resize_file(folder.host("beyond_4_gib"), (std::uintmax_t{1} << 32) + 7);

    EXPECT_EQ(read_into_definition_text("longest"), longest);
    EXPECT_EQ(read_into_definition_text("short"), "<velko>")
        << "the text ends right after the bytes read";
    EXPECT_EQ(read_into_definition_text("too_long"), "") << "a file too long is not read";
    EXPECT_EQ(read_into_definition_text("empty"), "");
    EXPECT_EQ(read_into_definition_text("beyond_4_gib"), "")
        << "a file whose size has a high part is too long, whatever its low part";
    // Seeding "stale" shows a short read empties the text rather than leaving the old contents.
    std::memcpy(DefinitionText, "stale", 6);
    win32::testing::short_read_at(1, 3);
    EXPECT_EQ(read_into_definition_text("short"), "") << "a short read leaves the text empty";
}

// A document that cannot be written whole leaves the file as it was; the
// text is built all the same.
TEST_F(DefinitionFileTest, WritingTheDocument) {
    const std::u16string path = folder.file("velko4xx6xx.px_");
    WriteDefinitionFile(path.c_str(), Definition_Source::defaults);
    // The file equals the in-memory document, so the buffer's terminator is not written.
    EXPECT_EQ(folder.contents("velko4xx6xx.px_"), default_document()) << "no NUL in the file";

    const struct {
        const char* name;
        void (*fault)();
    } cases[] = {
        {"cannot be created", [] { win32::testing::fail_open_at(1); }},
        {"written short", [] { win32::testing::short_write_at(1, 100); }},
        {"disk full", [] { win32::testing::fail_write_at(1, ERROR_DISK_FULL, 100); }},
        {"cannot be renamed", [] { win32::testing::fail_move_at(1); }},
    };
    for (const auto& c : cases) {
        // Each case starts from the same older file so any change to it is caught.
        folder.put("velko4xx6xx.px_", "older");
        // Clearing the buffer means the check below proves the text was rebuilt during this
        // failing write.
        std::memset(DefinitionText, 0, sizeof DefinitionText);
        c.fault();
        WriteDefinitionFile(path.c_str(), Definition_Source::defaults);
        EXPECT_EQ(folder.contents("velko4xx6xx.px_"), "older") << c.name;
        EXPECT_EQ(std::string(DefinitionText), default_document()) << c.name;
    }
}

} // namespace
