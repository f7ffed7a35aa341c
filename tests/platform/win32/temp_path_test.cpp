/*
 * Tests GetTempPathW, which picks a temporary folder for the user. It first tries a subfolder
 * under XDG_RUNTIME_DIR, made with mode 0700. If that cannot be used, it falls back to a folder
 * under TMPDIR named with the effective user id. The folder comes back in Windows form with a
 * trailing backslash. ScopedEnvironment points these two variables at ScratchFolder trees for each
 * test. The fixture resets the testing seam before and after each test, because the first folder
 * decided is kept for the process.
 */
#include "win32/file.h"

#include "win32/host_path.h"
#include "win32/testing.h"
#include "win32_test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Sets an environment variable for the scope, then puts the old value back.
class ScopedEnvironment {
  public:
    // The old value is copied into a string here, since a later setenv may invalidate the pointer
    // getenv returned.
    ScopedEnvironment(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        setenv(name, value.c_str(), 1);
    }
    // A variable that was absent before is unset again rather than left set to an empty value.
    ~ScopedEnvironment() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // Copying is deleted so that no two objects restore the same variable.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

  private:
    const char* name_;
    std::optional<std::string> old_;
};

std::u16string temp_path() {
    WCHAR buffer[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, buffer);
    // A length of 0 means the call failed, and the empty result is what the tests read as that
    // failure.
    return length == 0 ? std::u16string{} : std::u16string(buffer, length);
}

// lstat does not follow links, so a symlink reports as a link rather than as its target; a missing
// path gives 0, for which S_ISDIR is false.
mode_t mode_of(const std::string& path) {
    struct stat status {};
    return lstat(path.c_str(), &status) == 0 ? status.st_mode : 0;
}

// Each test decides the folder anew.
class TempPath : public ::testing::Test {
  protected:
    void SetUp() override { win32::testing::reset(); }
    void TearDown() override { win32::testing::reset(); }
};

TEST_F(TempPath, IsAFolderPrivateToTheUser) {
    win32_test::ScratchFolder runtime;
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.host());
    const std::u16string path = temp_path();
    EXPECT_EQ(path, runtime.file("velko") + u"\\") << "Windows form, trailing backslash";
    const mode_t mode = mode_of(runtime.host() + "/velko");
    EXPECT_TRUE(S_ISDIR(mode));
    // Only the permission bits are compared: the folder must be open to its owner alone.
    EXPECT_EQ(mode & 0777, 0700u);
}

TEST_F(TempPath, RefusesFoldersOthersCouldReach) {
    win32_test::ScratchFolder runtime;
    win32_test::ScratchFolder fallback;
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.host());
    const ScopedEnvironment tmpdir("TMPDIR", fallback.host());
    // The fallback folder lies under TMPDIR, and its name ends in the effective user id.
    const std::u16string fallback_path =
        fallback.file(("velko-" + std::to_string(geteuid())).c_str()) + u"\\";
    const std::string candidate = runtime.host() + "/velko";

    const struct {
        const char* name;
        std::function<void()> prepare;
    } cases[] = {
        {"a link to a shared folder", [&] { ASSERT_EQ(symlink("/tmp", candidate.c_str()), 0); }},
        {"a folder open to others",
         [&] {
             ASSERT_EQ(mkdir(candidate.c_str(), 0700), 0);
             ASSERT_EQ(chmod(candidate.c_str(), 0777), 0);
         }},
        {"a file in the way", [&] { win32_test::ScratchFolder::touch(candidate); }},
    };
    for (const auto& c : cases) {
        // Each case resets the seam, since the folder decided in the previous case would otherwise
        // be kept. It also clears what that case left at the candidate path; remove_all removes a
        // link itself, not what it points to.
        win32::testing::reset();
        std::filesystem::remove_all(candidate);
        c.prepare();
        EXPECT_EQ(temp_path(), fallback_path) << c.name;
    }
}

// The first folder found stays the process's: a later call answers it or
// fails, and never moves on to another folder.
TEST_F(TempPath, TheFirstFolderFoundIsKeptForTheProcess) {
    win32_test::ScratchFolder runtime;
    win32_test::ScratchFolder other_runtime;
    win32_test::ScratchFolder fallback;
    const ScopedEnvironment tmpdir("TMPDIR", fallback.host());
    // The optional lets emplace later destroy the first ScopedEnvironment, which restores the
    // variable, before the new value is set.
    std::optional<ScopedEnvironment> xdg(std::in_place, "XDG_RUNTIME_DIR", runtime.host());
    const std::u16string decided = runtime.file("velko") + u"\\";
    const std::string folder = runtime.host() + "/velko";
    ASSERT_EQ(temp_path(), decided);
    // Once decided, the folder stays the answer even after XDG_RUNTIME_DIR names another folder.
    xdg.emplace("XDG_RUNTIME_DIR", other_runtime.host());

    const struct {
        const char* name;
        std::function<void()> prepare;
        std::u16string answer; // empty: the call fails
    } cases[] = {
        {"another runtime folder named", [] {}, decided},
        {"the folder opened to others", [&] { ASSERT_EQ(chmod(folder.c_str(), 0777), 0); }, {}},
        {"the folder private again", [&] { ASSERT_EQ(chmod(folder.c_str(), 0700), 0); }, decided},
        {"the folder removed", [&] { std::filesystem::remove_all(folder); }, decided},
    };
    // The cases run in order and build on each other: the folder is opened to others, made private
    // again, and then removed.
    for (const auto& c : cases) {
        c.prepare();
        EXPECT_EQ(temp_path(), c.answer) << c.name;
        if (c.answer.empty()) {
            // An empty answer means failure, reported as ERROR_ACCESS_DENIED rather than by
            // falling back to another folder.
            EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.name;
        }
    }
    // After removal, the kept folder is created again at the same path.
    EXPECT_TRUE(S_ISDIR(mode_of(folder))) << "made again where it was";
}

TEST_F(TempPath, ShortBufferGetsTheSizeNeededAndNothingWritten) {
    win32_test::ScratchFolder runtime;
    const ScopedEnvironment xdg("XDG_RUNTIME_DIR", runtime.host());
    const std::u16string path = temp_path();
    ASSERT_FALSE(path.empty());
    const DWORD length = static_cast<DWORD>(path.size());

    WCHAR buffer[MAX_PATH + 2];
    std::fill(std::begin(buffer), std::end(buffer), u'#');
    // With a buffer one character short, the result is the size needed with the terminator, and
    // nothing is written: for a path of 20 characters, size 20 returns 21 and size 21 returns 20.
    EXPECT_EQ(GetTempPathW(length, buffer), length + 1);
    EXPECT_EQ(buffer[0], u'#');
    EXPECT_EQ(GetTempPathW(0, nullptr), length + 1);
    EXPECT_EQ(GetTempPathW(length + 1, buffer), length);
    EXPECT_EQ(std::u16string(buffer), path);
    // buffer[length] holds the terminator, so buffer[length + 1] must still be '#'.
    EXPECT_EQ(buffer[length + 1], u'#');
}

} // namespace
