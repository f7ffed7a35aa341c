// Replacing a file only whole: a full disk, a failed step or a kill at any
// write, rename or close leaves the old file, whole.
#include "scratch_folder.h"
#include "whole_file_replacement.h"

#include "win32/file.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

using win32::testing::FileStep;

// Each test gets its own scratch folder. TearDown clears the injected file faults so none reaches
// the next test.
class Whole_File_Replacement : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }

    // Makes bytes the whole content of "target", passing the path in the window system's form.
    bool replace(const std::string& bytes) {
        return ReplaceFileWhole(folder.file("target").c_str(), bytes.data(),
                                static_cast<DWORD>(bytes.size()));
    }

    // Names every entry in the folder, so a leftover temporary file beside the target would show.
    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.host("")))
            found.push_back(entry.path().filename().string());
        return found;
    }

    Scratch_Folder folder;
    const std::string old_bytes = "the old file, whole";
    const std::string new_bytes = "the new file, written whole in one go";
};

TEST_F(Whole_File_Replacement, ReplacesTheFileByAPrivateOneBesideIt) {
    EXPECT_TRUE(replace(old_bytes)) << "a missing file is made";
    EXPECT_EQ(folder.contents("target"), old_bytes);
    // After chmod to 0644, the mode 0600 seen below shows the target is a new file, not the old
    // one rewritten.
    chmod(folder.host("target").c_str(), 0644);
    EXPECT_TRUE(replace(new_bytes));
    EXPECT_EQ(folder.contents("target"), new_bytes);
    struct stat status {};
    ASSERT_EQ(stat(folder.host("target").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u) << "only its owner may open it";
    EXPECT_EQ(names(), std::vector<std::string>{"target"}) << "nothing left beside it";

    // A link planted at the name is replaced; the file behind it stays.
    folder.put("behind", old_bytes);
    std::filesystem::remove(folder.host("target"));
    // The target name now holds a link to "behind".
    std::filesystem::create_symlink(folder.host("behind"), folder.host("target"));
    EXPECT_TRUE(replace(new_bytes));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.host("target")));
    EXPECT_EQ(folder.contents("target"), new_bytes);
    EXPECT_EQ(folder.contents("behind"), old_bytes);

    // A name in a missing folder fails, and so does an empty name.
    EXPECT_FALSE(ReplaceFileWhole(folder.file("missing/target").c_str(), "x", 1));
    EXPECT_FALSE(ReplaceFileWhole(u"", "x", 1)) << "no name, as when no temporary folder is known";
}

// A failure in any step removes the new file and keeps the old one.
TEST_F(Whole_File_Replacement, FailedStepsKeepTheOldFile) {
    // Each case arms one fault on the first open, write or move, so each step fails in turn.
    const auto size = static_cast<DWORD>(new_bytes.size());
    struct Case {
        std::string name;
        std::function<void()> fault;
    };
    std::vector<Case> cases = {
        {"cannot be created", [] { win32::testing::fail_open_at(1); }},
        {"written short", [] { win32::testing::short_write_at(1, 5); }},
        {"cannot be renamed", [] { win32::testing::fail_move_at(1); }},
    };
    // Disk full after 0 bytes, 1 byte, half the size and one byte short covers the start, middle
    // and end of the write.
    for (const DWORD n : {DWORD{0}, DWORD{1}, size / 2, size - 1})
        cases.push_back({"disk full after " + std::to_string(n) + " bytes",
                         [n] { win32::testing::fail_write_at(1, ERROR_DISK_FULL, n); }});
    for (const Case& c : cases) {
        // The old bytes are put back each round, and the reset below keeps each fault to its own
        // case.
        folder.put("target", old_bytes);
        c.fault();
        EXPECT_FALSE(replace(new_bytes)) << c.name;
        EXPECT_EQ(folder.contents("target"), old_bytes) << c.name;
        EXPECT_EQ(names(), std::vector<std::string>{"target"}) << c.name;
        win32::testing::reset();
    }
}

// Killed at any write, rename or close, the file is the old one or, once
// renamed, the new one; never a part.
TEST_F(Whole_File_Replacement, KillAtAnyStepLeavesTheOldOrTheNewFile) {
    const auto size = static_cast<DWORD>(new_bytes.size());
    struct Case {
        std::string name;
        FileStep step;
        DWORD bytes_before;
    };
    std::vector<Case> cases = {
        {"kill at the rename", FileStep::rename, 0},
        {"kill at the close", FileStep::close, 0},
    };
    // Killing after all bytes are written but before the rename must still leave the old state.
    for (const DWORD n : {DWORD{0}, DWORD{1}, size / 2, size - 1, size})
        cases.push_back({"kill after writing " + std::to_string(n) + " bytes", FileStep::write, n});
    // Every case runs both over an existing file and with no file before.
    for (const bool existed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(existed ? "over an old file" : "no file before");
            // The folder is made anew to clear whatever a killed child left behind.
            std::filesystem::remove_all(folder.host(""));
            std::filesystem::create_directory(folder.host(""));
            if (existed)
                folder.put("target", old_bytes);
            // The replacement runs in a child process, which must die at the armed step.
            EXPECT_TRUE(win32::testing::killed_in_child([&] {
                win32::testing::kill_at(c.step, 1, c.bytes_before);
                replace(new_bytes);
            })) << c.name;
            // All these points come before the new file takes the name, so a missing target stays
            // missing and an old one stays old.
            EXPECT_EQ(std::filesystem::exists(folder.host("target")), existed) << c.name;
            if (existed) {
                EXPECT_EQ(folder.contents("target"), old_bytes) << c.name;
            }
        }
    }
}

} // namespace
