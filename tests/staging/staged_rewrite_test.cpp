// Rewriting a file only whole: a full disk, a failed step or a kill at any
// write, rename or close leaves the old file, whole; what a killed writer
// left beside it goes at the next rewrite.
#include "scratch_folder.h"
#include "staged_names.h"
#include "staged_rewrite.h"

#include "win32/file.h"
#include "win32/system.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using win32::testing::FileStep;

class Staged_Rewrite_Test : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }

    bool replace(const std::string& bytes, Staged_Access access = Staged_Access::owner_only,
                 std::u16string* failure = nullptr) {
        return ReplaceFileWhole(folder.file("target").c_str(), bytes.data(),
                                static_cast<DWORD>(bytes.size()), access, failure);
    }

    std::vector<std::string> names() const {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(folder.host("")))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        return found;
    }

    mode_t mode_of(const char* name) const {
        struct stat status {};
        EXPECT_EQ(stat(folder.host(name).c_str(), &status), 0) << name;
        return status.st_mode & 0777;
    }

    // A staged name of the target as a writer of that id makes it.
    std::string staged_name(DWORD process_id, DWORD count) const {
        const std::u16string name = StagedName(u"target", process_id, count);
        return {name.begin(), name.end()};
    }

    Scratch_Folder folder;
    const std::string old_bytes = "the old file, whole";
    const std::string new_bytes = "the new file, written whole in one go";
};

TEST_F(Staged_Rewrite_Test, ReplacesTheFileByOneBesideIt) {
    const mode_t mask = umask(022);
    EXPECT_TRUE(replace(old_bytes)) << "a missing file is made";
    EXPECT_EQ(folder.contents("target"), old_bytes);
    EXPECT_TRUE(replace(new_bytes));
    EXPECT_EQ(folder.contents("target"), new_bytes);
    EXPECT_EQ(mode_of("target"), 0600u) << "only its owner may open the driver's file";
    EXPECT_TRUE(replace(new_bytes, Staged_Access::as_saved));
    EXPECT_EQ(mode_of("target"), 0644u) << "a saved file as the umask makes it";
    umask(mask);
    EXPECT_EQ(names(), std::vector<std::string>{"target"}) << "nothing left beside it";

    // A link planted at the name is replaced; the file behind it stays.
    folder.put("behind", old_bytes);
    std::filesystem::remove(folder.host("target"));
    std::filesystem::create_symlink(folder.host("behind"), folder.host("target"));
    EXPECT_TRUE(replace(new_bytes));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.host("target")));
    EXPECT_EQ(folder.contents("target"), new_bytes);
    EXPECT_EQ(folder.contents("behind"), old_bytes);

    std::u16string failure;
    EXPECT_FALSE(ReplaceFileWhole(folder.file("missing/target").c_str(), "x", 1,
                                  Staged_Access::owner_only, &failure));
    EXPECT_EQ(failure, u"No such file or directory");
    EXPECT_FALSE(ReplaceFileWhole(u"", "x", 1, Staged_Access::owner_only, &failure))
        << "no name, as when no temporary folder is known";
    EXPECT_EQ(failure, u"no file is named");
}

// A failure in any step removes the new file, keeps the old one and says why.
TEST_F(Staged_Rewrite_Test, FailedStepsKeepTheOldFileAndSayWhy) {
    const auto size = static_cast<DWORD>(new_bytes.size());
    struct Case {
        std::string name;
        std::function<void()> fault;
        std::u16string reason;
    };
    std::vector<Case> cases = {
        {"cannot be created", [] { win32::testing::fail_open_at(1); }, u"Permission denied"},
        {"written short", [] { win32::testing::short_write_at(1, 5); },
         u"the disk took fewer bytes than were written"},
        {"cannot be renamed", [] { win32::testing::fail_move_at(1); }, u"Permission denied"},
    };
    for (const DWORD n : {DWORD{0}, DWORD{1}, size / 2, size - 1})
        cases.push_back({"disk full after " + std::to_string(n) + " bytes",
                         [n] { win32::testing::fail_write_at(1, ERROR_DISK_FULL, n); },
                         u"No space left on device"});
    for (const Case& c : cases) {
        folder.put("target", old_bytes);
        c.fault();
        std::u16string failure;
        EXPECT_FALSE(replace(new_bytes, Staged_Access::owner_only, &failure)) << c.name;
        EXPECT_EQ(failure, c.reason) << c.name;
        EXPECT_EQ(folder.contents("target"), old_bytes) << c.name;
        EXPECT_EQ(names(), std::vector<std::string>{"target"}) << c.name;
        win32::testing::reset();
    }
}

// A rename that happened is a write, though its folder could not be synced
// after it: the new bytes are there, and nothing is taken back.
TEST_F(Staged_Rewrite_Test, AnUnsyncedRenameIsWrittenWithItsReason) {
    folder.put("target", old_bytes);
    win32::testing::fail_folder_sync_at(1, ERROR_ACCESS_DENIED);
    Staged_Rewrite staged(folder.file("target").c_str(), Staged_Access::owner_only);
    staged.write(new_bytes.data(), static_cast<DWORD>(new_bytes.size()));
    EXPECT_EQ(staged.commit(), Staged_Commit::written_unsynced);
    EXPECT_EQ(std::u16string(staged.failure()), u"Permission denied");
    EXPECT_EQ(folder.contents("target"), new_bytes);
    EXPECT_EQ(names(), std::vector<std::string>{"target"});

    win32::testing::fail_folder_sync_at(1);
    EXPECT_TRUE(replace(old_bytes)) << "the driver's rewrites count it as written";
    EXPECT_EQ(folder.contents("target"), old_bytes);
}

// Killed at any write, rename or close, the file is the old one or, once
// renamed, the new one; never a part. The next rewrite removes what the
// killed writer left.
TEST_F(Staged_Rewrite_Test, KillAtAnyStepLeavesTheOldFileAndTheNextRunCleansUp) {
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
    for (const DWORD n : {DWORD{0}, DWORD{1}, size / 2, size - 1, size})
        cases.push_back({"kill after writing " + std::to_string(n) + " bytes", FileStep::write, n});
    for (const bool existed : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(existed ? "over an old file" : "no file before");
            std::filesystem::remove_all(folder.host(""));
            std::filesystem::create_directory(folder.host(""));
            if (existed)
                folder.put("target", old_bytes);
            EXPECT_TRUE(win32::testing::killed_in_child([&] {
                win32::testing::kill_at(c.step, 1, c.bytes_before);
                replace(new_bytes);
            })) << c.name;
            EXPECT_EQ(std::filesystem::exists(folder.host("target")), existed) << c.name;
            if (existed) {
                EXPECT_EQ(folder.contents("target"), old_bytes) << c.name;
            }
            EXPECT_EQ(names().size(), existed ? 2u : 1u) << c.name << ": the staged file stays";
            EXPECT_TRUE(replace(new_bytes)) << c.name;
            EXPECT_EQ(names(), std::vector<std::string>{"target"}) << c.name;
        }
    }
}

// Staged files of a running writer stay; those of a writer that is gone go,
// also one under this process's own id that no handle of it holds open.
TEST_F(Staged_Rewrite_Test, OnlyTheLeftoversOfWritersThatAreGoneAreRemoved) {
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    ASSERT_GT(child, 0);
    waitpid(child, nullptr, 0);
    const std::string running = staged_name(static_cast<DWORD>(getppid()), 1);
    const std::string gone = staged_name(static_cast<DWORD>(child), 1);
    const std::string reused = staged_name(GetCurrentProcessId(), 0xFFFFFFF0);
    for (const std::string& name : {running, gone, reused, std::string(".target.~other")})
        folder.put(name.c_str(), "left");
    EXPECT_TRUE(replace(new_bytes));
    EXPECT_EQ(names(), (std::vector<std::string>{running, ".target.~other", "target"}));
}

// When every name is taken by a file still being written, the rewrite says
// so; the target keeps what it held.
TEST_F(Staged_Rewrite_Test, NoFreeNameIsReported) {
    folder.put("target", old_bytes);
    DWORD next = 0;
    {
        const Staged_Rewrite probe(folder.file("target").c_str(), Staged_Access::owner_only);
        ASSERT_TRUE(probe.is_open());
        const std::u16string& path = probe.path();
        next = static_cast<DWORD>(std::stoul(std::string(path.end() - 8, path.end()), nullptr, 16));
    }
    std::vector<HANDLE> held;
    for (DWORD count = next + 1; count <= next + 16; ++count) {
        const std::u16string name =
            StagedName(folder.file("target").c_str(), GetCurrentProcessId(), count);
        held.push_back(CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
        ASSERT_NE(held.back(), INVALID_HANDLE_VALUE);
    }
    std::u16string failure;
    EXPECT_FALSE(replace(new_bytes, Staged_Access::owner_only, &failure));
    EXPECT_EQ(failure, u"no free name for a new file beside it");
    EXPECT_EQ(folder.contents("target"), old_bytes);
    for (const HANDLE file : held)
        CloseHandle(file);
}

// Staged names are told from every other name, whatever the target's.
TEST(Staged_Names, StagedNamesAreToldApart) {
    const struct {
        std::u16string name;
        bool staged;
    } cases[] = {
        {StagedName(u"velko4xx6xx.px_", 0x1234, 7), true},
        {StagedName(u"a.json", 0xFFFFFFFF, 0xFFFFFFFF), true},
        {u"velko4xx6xx.px_", false},
        {u".plothost-configure.lock", false},
        {u"..~00001234-00000007", false},            // no target name
        {u".a.json.~0000123-00000007", false},       // a digit short
        {u".a.json.~00001234_00000007", false},      // no dash
        {u".a.json.#00001234-00000007", false},      // no mark
        {u".a.json.~0000123g-00000007", false},      // not hex
        {u"a.json.~00001234-00000007", false},       // not hidden
        {u".a.json.~00001234-00000007.lock", false}, // something after it
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStagedName(c.name), c.staged) << std::string(c.name.begin(), c.name.end());
}

} // namespace
