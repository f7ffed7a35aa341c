/*
 * Tests that the file-use listener is told of each call that made a file name usable, together
 * with the module whose code made the call. The fixture loads a test DLL that exports a make and a
 * move function, and gives each test a scratch folder. Listening installs a listener for its
 * lifetime that records host path and caller, then hands back the listener it replaced. The cases
 * run in order, and each uses files left by the one before it. After each case the test checks the
 * last error and the recorded uses, then clears the record.
 */
#include "win32/file.h"
#include "win32/file_use.h"
#include "win32/module.h"
#include "win32/testing.h"

#include "win32/host_path.h"
#include "win32_test_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using win32_test::ScratchFolder;

// Fixture DLL path, built from the output directory, normalized, then converted to Windows path
// form.
const std::u16string file_calls_module = win32::to_windows_path(
    std::filesystem::path(VELKO_OUT_DIR "/../tests/fixtures/w32_file_calls.dll")
        .lexically_normal()
        .string());

// One recorded use; the defaulted equality lets whole vectors of uses be compared in EXPECT_EQ.
struct Told {
    std::string host_path;
    HMODULE caller;
    bool operator==(const Told&) const = default;
};

// Lets gtest print a Told when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Told& told) {
    return out << told.host_path << " by " << told.caller;
}

// Every use told while it lives.
class Listening {
  public:
    Listening()
        : m_previous(win32::set_file_use_listener([this](const win32::FileUse& use) {
              m_told.push_back({use.host_path, use.caller});
              // Every case checks GetLastError afterwards, so a listener value that leaked out
              // would show up as ERROR_GEN_FAILURE.
              SetLastError(ERROR_GEN_FAILURE); // the caller's last error must not change
          })) {}
    ~Listening() { win32::set_file_use_listener(std::move(m_previous)); }
    Listening(const Listening&) = delete;
    Listening& operator=(const Listening&) = delete;

    // Returns the uses recorded so far and empties the list, so each case sees only its own uses.
    std::vector<Told> take() { return std::exchange(m_told, {}); }

  private:
    std::vector<Told> m_told;
    win32::FileUseListener m_previous;
};

class FileUseTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fresh DLL is loaded for every test, and a failed ASSERT here stops the test before it
        // runs.
        module = LoadLibraryW(file_calls_module.c_str());
        ASSERT_NE(module, nullptr) << win32::testing::last_load_error();
        make = reinterpret_cast<BOOL (*)(LPCWSTR)>(
            reinterpret_cast<void*>(GetProcAddress(module, "file_calls_make")));
        move = reinterpret_cast<BOOL (*)(LPCWSTR, LPCWSTR)>(
            reinterpret_cast<void*>(GetProcAddress(module, "file_calls_move")));
        // Both exports must resolve, or the cases would call through null pointers.
        ASSERT_TRUE(make && move);
    }
    void TearDown() override {
        FreeLibrary(module);
        // Resets win32::testing state after the module is freed, so that later tests do not see
        // state armed in this one, such as fail_move_at.
        win32::testing::reset();
    }

    // Joins the folder's host path and the name with '/', the form compared against use.host_path.
    std::string host(const char* name) const { return folder.host() + "/" + name; }

    ScratchFolder folder;
    HMODULE module = nullptr;
    BOOL (*make)(LPCWSTR) = nullptr;
    BOOL (*move)(LPCWSTR, LPCWSTR) = nullptr;
};

// The calls that made a name usable are told, with the module whose code
// made them; failed calls are not, and the caller's last error stays.
TEST_F(FileUseTest, CallsAreToldWithTheModuleThatMadeThem) {
    // The executable's own handle, expected as caller for calls made directly from test code.
    const HMODULE self = GetModuleHandleW(nullptr);
    Listening listening;
    const struct {
        const char* name;
        std::function<bool()> call;
        DWORD last_error;
        std::vector<Told> told;
    } cases[] = {
        {"a file the module makes",
         [&] { return make(folder.file("made").c_str()) != FALSE; },
         ERROR_SUCCESS,
         {{host("made"), module}}},
        {"a file of the executable opened",
         [&] {
             // OPEN_ALWAYS on the existing "made" succeeds but sets ERROR_ALREADY_EXISTS, which is
             // why that error is expected here.
             const HANDLE file = CreateFileW(folder.file("made").c_str(), GENERIC_READ, 0, nullptr,
                                             OPEN_ALWAYS, 0, nullptr);
             return file != INVALID_HANDLE_VALUE && CloseHandle(file);
         },
         ERROR_ALREADY_EXISTS,
         {{host("made"), self}}},
        {"a copy",
         [&] {
             // Only the destination "copy" is reported, and its caller is the executable; TRUE
             // makes the copy fail if "copy" already exists.
             return CopyFileW(folder.file("made").c_str(), folder.file("copy").c_str(), TRUE) !=
                    FALSE;
         },
         ERROR_SUCCESS,
         {{host("copy"), self}}},
        {"a move into a name",
         [&] { return move(folder.file("copy").c_str(), folder.file("moved").c_str()) != FALSE; },
         ERROR_SUCCESS,
         {{host("moved"), module}}},
        {"a move whose folder could not be synced",
         [&] {
             // The first folder sync fails, so the move returns FALSE with ERROR_DISK_FULL, yet
             // "unsynced" is still reported.
             win32::testing::fail_folder_sync_at(1, ERROR_DISK_FULL);
             return move(folder.file("moved").c_str(), folder.file("unsynced").c_str()) == FALSE;
         },
         ERROR_DISK_FULL,
         {{host("unsynced"), module}}},
        {"a failed open",
         [&] {
             return CreateFileW(folder.file("missing").c_str(), GENERIC_READ, 0, nullptr,
                                OPEN_EXISTING, 0, nullptr) == INVALID_HANDLE_VALUE;
         },
         ERROR_FILE_NOT_FOUND,
         {}},
        {"a failed move",
         [&] {
             // With the move itself failing, nothing is reported and "unsynced" stays in place.
             win32::testing::fail_move_at(1, ERROR_ACCESS_DENIED);
             return move(folder.file("unsynced").c_str(), folder.file("never").c_str()) == FALSE;
         },
         ERROR_ACCESS_DENIED,
         {}},
    };
    // Order matters: each case relies on the files that earlier cases made or moved.
    for (const auto& c : cases) {
        EXPECT_TRUE(c.call()) << c.name;
        EXPECT_EQ(GetLastError(), c.last_error) << c.name;
        EXPECT_EQ(listening.take(), c.told) << c.name;
    }
}

} // namespace
