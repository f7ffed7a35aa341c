/*
 * Tests module loading through LoadLibraryW, FreeLibrary, GetModuleHandleW, GetProcAddress and
 * GetModuleFileNameW against fixture modules built beside the tests. Fixture start-up and detach
 * routines append events to an environment variable, and take_events reads and clears it, so each
 * check sees exactly the events caused by the calls since the previous check. SetUp clears any
 * leftover events before a test, and TearDown calls win32::testing::reset after each one, since
 * several tests change the host executable path.
 */
#include "win32/module.h"
#include "win32/path.h"
#include "win32/testing.h"
#include "win32/utf8.h"
#include "win32/wstring.h"

#include "module_table.h"
#include "win32/host_path.h"
#include "win32_test_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Built from VELKO_OUT_DIR one level up and into tests/fixtures; lexically_normal removes the ".."
// segment, so paths built from it are plain text that can be compared with what the loader
// reports.
const std::string fixture_dir =
    std::filesystem::path(VELKO_OUT_DIR "/../tests/fixtures").lexically_normal().string();

// Gives the Windows spelling of a file in the fixture folder; later tests compare module paths
// against exactly this spelling.
std::u16string fixture(const char* file_name) {
    return win32::to_windows_path(fixture_dir + "/" + file_name);
}

// What the fixture modules noted since the last call.
std::string take_events() {
    const char* events = std::getenv("W32_FIXTURE_EVENTS");
    std::string result = events != nullptr ? events : "";
    // Unsetting after reading means the next call returns only newer events; an unset variable
    // reads as the empty string.
    unsetenv("W32_FIXTURE_EVENTS");
    return result;
}

// Deleter for LoadedModule, so a module is freed when its owner leaves scope; unique_ptr never
// calls it for a null handle, so a failed load is not freed.
struct FreeModule {
    void operator()(HMODULE module) const { FreeLibrary(module); }
};
using LoadedModule = std::unique_ptr<std::remove_pointer_t<HMODULE>, FreeModule>;

class ModuleTest : public ::testing::Test {
  protected:
    void SetUp() override { take_events(); }
    void TearDown() override { win32::testing::reset(); }

    // A failed load is recorded as a non-fatal failure carrying the name in UTF-8 and the loader's
    // last error, and null is returned; callers still ASSERT on the result before using it.
    HMODULE load(const std::u16string& name) {
        HMODULE module = LoadLibraryW(name.c_str());
        EXPECT_NE(module, nullptr)
            << win32::utf16_to_utf8(name) << ": " << win32::testing::last_load_error();
        return module;
    }
};

// Casts through void* so that T may be a function type such as int() or a data type such as
// HINSTANCE for an exported variable; a missing export gives null.
template <typename T> T* export_of(HMODULE module, const char* name) {
    return reinterpret_cast<T*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

TEST_F(ModuleTest, StartUpRunsOnceAndDetachAtTheLastFree) {
    HMODULE first = load(fixture("w32_counting.dll"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(take_events(), "counting attach;");
    EXPECT_EQ(*export_of<HINSTANCE>(first, "counting_instance"), first)
        << "DllMain receives the handle that LoadLibraryW answers";

    // The same file by another spelling of its path is the same module.
    std::u16string other_spelling = fixture("w32_counting");
    // Inserts "\.\..\fixtures" before the last backslash, so "...\fixtures\w32_counting" becomes
    // "...\fixtures\.\..\fixtures\w32_counting", the same file reached by another route and also
    // spelled without ".dll".
    other_spelling.insert(other_spelling.rfind(u'\\'), u"\\.\\..\\fixtures");
    HMODULE second = load(other_spelling);
    EXPECT_EQ(second, first);
    EXPECT_EQ(take_events(), "") << "a second load does not run the start-up again";

    // Two loads mean two references: this free only drops the count to one, so no detach runs yet.
    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(take_events(), "");
    EXPECT_EQ(GetModuleHandleW(u"w32_counting.dll"), first) << "still loaded once";
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(take_events(), "counting detach;");
    EXPECT_EQ(GetModuleHandleW(u"w32_counting.dll"), nullptr);
    // After the last free the old handle value no longer names a module, and FreeLibrary fails
    // with ERROR_INVALID_HANDLE.
    EXPECT_FALSE(FreeLibrary(first)) << "a freed handle is no module";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(ModuleTest, FailedStartUpFailsTheLoadWithoutDetach) {
    // Cleared first so that the error checked below can only have come from this load.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(fixture("w32_failing_start.dll").c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    EXPECT_EQ(take_events(), "failing attach;");
    EXPECT_EQ(GetModuleHandleW(u"w32_failing_start"), nullptr);

    // Not remembered as loaded: the next attempt starts it again.
    EXPECT_EQ(LoadLibraryW(fixture("w32_failing_start.dll").c_str()), nullptr);
    // The start-up runs again on the second attempt, which shows the failed module was not kept in
    // the loaded table.
    EXPECT_EQ(take_events(), "failing attach;");
}

TEST_F(ModuleTest, ModuleWithoutStartUpLoadsAndExports) {
    LoadedModule plain(load(fixture("w32_plain.dll")));
    ASSERT_TRUE(plain);
    const auto answer = export_of<int()>(plain.get(), "plain_answer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    // A module with no resources gives empty resource data rather than a failure.
    EXPECT_TRUE(win32::module_resource_data(plain.get()).empty());

    SetLastError(0);
    EXPECT_EQ(GetProcAddress(plain.get(), "no_such_export"), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PROC_NOT_FOUND));
}

TEST_F(ModuleTest, OnlyTheModulesOwnSymbolsCount) {
    LoadedModule module(load(fixture("w32_on_dependency.dll")));
    ASSERT_TRUE(module);
    EXPECT_EQ(take_events(), "") << "the dependency's DllMain is not the module's start-up";
    const auto value = export_of<int()>(module.get(), "on_dependency_value");
    ASSERT_NE(value, nullptr);
    // 8 is the dependency's 7 plus one, so the dependency was loaded and linked even though its
    // start-up event is not counted as this module's.
    EXPECT_EQ(value(), 8);
    EXPECT_EQ(GetProcAddress(module.get(), "dependency_value"), nullptr)
        << "exports of a dependency are not the module's";
    // Functions the module imports, such as LoadLibraryW, are not found among its exports either.
    EXPECT_EQ(GetProcAddress(module.get(), "LoadLibraryW"), nullptr);
}

TEST_F(ModuleTest, StartUpMayLoadAndFreeFurtherModules) {
    HMODULE driver = load(fixture("w32_loads_companion.dll"));
    ASSERT_NE(driver, nullptr);
    EXPECT_EQ(take_events(), "companion loaded;");
    // The driver's DllMain builds this path from its own file name: the same folder, with the name
    // w32_plain and the extension dll.
    HMODULE companion = GetModuleHandleW(fixture("w32_plain.dll").c_str());
    EXPECT_NE(companion, nullptr) << "found by its full path, in any case";
    // Lookup by a bare name ignores case and accepts the name without its ".dll".
    EXPECT_EQ(GetModuleHandleW(u"W32_PLAIN"), companion);
    EXPECT_TRUE(FreeLibrary(driver));
    EXPECT_EQ(take_events(), "companion freed;");
    // Freeing the driver runs its detach, which frees the companion; with no other reference left,
    // the companion is unloaded.
    EXPECT_EQ(GetModuleHandleW(u"w32_plain.dll"), nullptr);
}

TEST_F(ModuleTest, MissingOrOverlongNamesAreNotFound) {
    // The x's alone are MAX_PATH characters long, so the whole path is always longer than MAX_PATH
    // - 1 characters.
    const std::u16string too_long = fixture("") + std::u16string(MAX_PATH, u'x') + u".dll";
    const struct {
        const char* name;
        std::u16string path;
    } cases[] = {
        {"missing file", fixture("w32_no_such_module.dll")},
        {"empty name", u""},
        {"longer than MAX_PATH - 1", too_long},
        {"a folder", win32::to_windows_path(fixture_dir + "/.")},
    };
    // Every case, the folder included, reports ERROR_MOD_NOT_FOUND rather than a format error.
    for (const auto& c : cases) {
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(c.path.c_str()), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND)) << c.name;
    }
}

// Handed to the system loader, a module cut short inside a segment dies
// with SIGBUS; every such file is refused before it is mapped.
TEST_F(ModuleTest, DamagedOrTruncatedModulesAreBadFormat) {
    const win32_test::ScratchFolder scratch;
    const std::string plain = fixture_dir + "/w32_plain.dll";
    const struct {
        const char* name;
        std::size_t bytes; // of w32_plain.dll kept
    } cases[] = {
        {"empty", 0},
        {"half an ELF header", 32},
        {"header without its program headers", 64},
        {"cut after its first page, before its code", 4096},
    };
    // Each case copies w32_plain.dll over the same cut.dll and then truncates it to c.bytes, so
    // every case starts from a fresh copy.
    for (const auto& c : cases) {
        const std::string path = scratch.host() + "/cut.dll";
        std::filesystem::copy_file(plain, path, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::resize_file(path, c.bytes);
        SetLastError(0);
        EXPECT_EQ(LoadLibraryW(win32::to_windows_path(path).c_str()), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT)) << c.name;
    }
    // A readable text file that is no module at all gives the same error.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(win32::to_windows_path(VELKO_SOURCE_DIR "/CMakeLists.txt").c_str()),
              nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_BAD_EXE_FORMAT)) << "not a module";
}

TEST_F(ModuleTest, BareNamesSearchTheHostFolderThenTheCurrentFolder) {
    // With the host executable placed in the fixture folder, the bare name w32_plain, without an
    // extension, resolves to the copy in that folder.
    win32::testing::set_host_executable_path(fixture("host.exe"));
    LoadedModule from_host_folder(load(u"w32_plain"));
    ASSERT_TRUE(from_host_folder);
    WCHAR path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(from_host_folder.get(), path, MAX_PATH), 0u);
    EXPECT_EQ(std::u16string(path), fixture("w32_plain.dll"));
    from_host_folder.reset();

    // The host now sits in a folder that does not hold w32_plain.dll, so only the current folder
    // can supply it.
    win32::testing::set_host_executable_path(u"D:\\Apps\\Host\\run.exe");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(fixture_dir);
    LoadedModule from_current_folder(LoadLibraryW(u"w32_plain.dll"));
    HMODULE with_separator = LoadLibraryW(u"sub\\w32_plain.dll");
    // The working folder is restored before the results are checked, so later tests run in the
    // folder they expect.
    std::filesystem::current_path(previous);
    EXPECT_TRUE(from_current_folder);
    EXPECT_EQ(with_separator, nullptr) << "a name with a folder is not searched";

    // Back in the previous folder, with the host folder elsewhere, the bare name is found in
    // neither place.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"w32_plain.dll"), nullptr) << "neither folder holds it now";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
}

TEST_F(ModuleTest, ModuleFileNameIsCutToTheBuffer) {
    win32::testing::set_host_executable_path(u"D:\\Apps\\Host\\run.exe"); // 20 characters
    const struct {
        const char* name;
        DWORD size;
        DWORD result;
        std::u16string text;
        DWORD error;
    } cases[] = {
        {"room to spare", 64, 20, u"D:\\Apps\\Host\\run.exe", 0},
        {"exactly enough", 21, 20, u"D:\\Apps\\Host\\run.exe", 0},
        {"one short", 20, 20, u"D:\\Apps\\Host\\run.ex", ERROR_INSUFFICIENT_BUFFER},
        {"one character", 1, 1, u"", ERROR_INSUFFICIENT_BUFFER},
    };
    // Any size from 1 to 20 cuts the name to size - 1 characters plus a terminator, returns size
    // and sets ERROR_INSUFFICIENT_BUFFER; for example, size 20 keeps "D:\Apps\Host\run.ex".
    for (const auto& c : cases) {
        WCHAR buffer[80];
        // The # fill lets buffer[c.size] show whether anything was written past the size given; 80
        // units leave room past the largest size, 64.
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        SetLastError(0);
        EXPECT_EQ(GetModuleFileNameW(nullptr, buffer, c.size), c.result) << c.name;
        EXPECT_EQ(std::u16string(buffer), c.text) << c.name;
        EXPECT_EQ(buffer[c.size], u'#') << c.name << ": nothing past the buffer";
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
    WCHAR untouched = u'#';
    // A size of 0 returns 0 and writes nothing at all, not even a terminator.
    EXPECT_EQ(GetModuleFileNameW(nullptr, &untouched, 0), 0u);
    EXPECT_EQ(untouched, u'#');
}

TEST_F(ModuleTest, HostExecutableIsTheNullModule) {
    WCHAR path[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(nullptr, path, MAX_PATH), 0u);
    EXPECT_TRUE(std::u16string_view(path).ends_with(u"\\win32_tests"));
    // "win32_tests." with a trailing dot names a module that has no extension, which matches the
    // host's file name "win32_tests".
    EXPECT_EQ(GetModuleHandleW(u"win32_tests."), GetModuleHandleW(nullptr));
    WCHAR same[MAX_PATH];
    ASSERT_GT(GetModuleFileNameW(GetModuleHandleW(nullptr), same, MAX_PATH), 0u);
    EXPECT_EQ(std::u16string(same), std::u16string(path));
}

} // namespace
