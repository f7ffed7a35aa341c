// The driver finds its resource library in its language folder, else beside
// itself, else refuses to load with a fixed message.
#include "named_cases.h"

#include <win32/testing.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

// The driver under test is copied from the build output, so each case loads a real driver file
// under a name and in a folder of the case's choosing.
const fs::path kBuiltDriver = fs::path(VELKO_OUT_DIR) / "drivers" / (VELKO_DRIVER_NAME ".zdi");
// The resource library comes from the build's "en" subfolder; put_resources copies it to wherever
// a case needs it.
const fs::path kBuiltResources =
    fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME "Res.dll");

// Each char of the narrow path becomes one UTF-16 unit, so the result's size equals the narrow
// path's character count; the path-length test compares against exactly this count.
std::u16string wide(const fs::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

// A private installation folder that the test lays out and removes.
class InstallFolder {
  public:
    // The folder name joins the process id with a per-process counter, so parallel test processes
    // and successive instances in one process get distinct folders; any leftover folder of that
    // name is removed first so the layout starts empty.
    InstallFolder() {
        root_ = fs::temp_directory_path() / ("velko-resource-test-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter_++));
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    // Removes the whole tree with every copied driver and library, so no case sees files from
    // another.
    ~InstallFolder() { fs::remove_all(root_); }

    // The subfolder is created first because copy_file does not create parent folders; copy_file
    // also fails if the target exists, so each name can be put once per folder.
    fs::path put_driver(const std::string& name, const std::string& subfolder = "") const {
        fs::create_directories(root_ / subfolder);
        const fs::path target = root_ / subfolder / (name + ".zdi");
        fs::copy_file(kBuiltDriver, target);
        return target;
    }
    // A subfolder whose path makes the driver's path `length` characters long.
    std::string subfolder_for_driver_path(std::size_t length) const {
        // fixed is the root, a separator and the driver file name, plus one more separator between
        // the subfolder and the file name; the remainder becomes the subfolder, so the driver's
        // full path comes out exactly `length` long. `length` must exceed fixed, since the
        // subtraction is unsigned.
        const std::size_t fixed = wide(root_ / (VELKO_DRIVER_NAME ".zdi")).size() + 1;
        std::string subfolder(length - fixed, 'd');
        // Every 101st character from index 100 becomes a slash, so no folder name exceeds 100
        // characters while the total length stays the same. For a 150-character subfolder, index
        // 100 splits it into folders of 100 and 49 characters; the slash never lands on the last
        // character.
        for (std::size_t at = 100; at < subfolder.size() - 1; at += 101)
            subfolder[at] = '/';
        return subfolder;
    }
    // The copy is named driver_name plus "Res.dll", so a case can place a library that matches the
    // driver's file name or one that does not.
    fs::path put_resources(const std::string& driver_name,
                           const std::string& subfolder = "") const {
        const fs::path folder = root_ / subfolder;
        fs::create_directories(folder);
        const fs::path target = folder / (driver_name + "Res.dll");
        fs::copy_file(kBuiltResources, target);
        return target;
    }

  private:
    // Shared by all instances and never reset, so every folder made in one process gets a new
    // number.
    static inline int counter_ = 0;
    fs::path root_;
};

// Asks by full path, which tells apart two copies of the same library lying in different folders.
bool is_loaded(const fs::path& module) {
    return GetModuleHandleW(wide(module).c_str()) != nullptr;
}

// One placement of the resource library: in the driver's "en" subfolder, beside the driver, or
// both.
struct LayoutCase {
    const char* name;
    bool in_language_folder;
    bool beside_driver;

    // Lets gtest print a failing case through print_case.
    friend void PrintTo(const LayoutCase& c, std::ostream* out) { print_case(c, out); }
};

class ResourceLibraryLayout : public ::testing::TestWithParam<LayoutCase> {};

// Loading must succeed silently in every layout; the copy in the language folder is taken when
// present, otherwise the one beside the driver, and whichever was taken is unloaded with the
// driver.
TEST_P(ResourceLibraryLayout, LanguageFolderWinsThenDriverFolder) {
    const LayoutCase& c = GetParam();
    InstallFolder install;
    const fs::path driver = install.put_driver(VELKO_DRIVER_NAME);
    fs::path in_language, beside;
    if (c.in_language_folder)
        in_language = install.put_resources(VELKO_DRIVER_NAME, "en");
    if (c.beside_driver)
        beside = install.put_resources(VELKO_DRIVER_NAME);

    // Created before the load so that any message box shown while the driver initialises is
    // recorded and can be counted.
    win32::testing::MessageBoxRecorder boxes;
    HMODULE module = LoadLibraryW(wide(driver).c_str());
    ASSERT_NE(module, nullptr) << c.name;
    EXPECT_TRUE(boxes.calls().empty()) << c.name;
    if (c.in_language_folder) {
        EXPECT_TRUE(is_loaded(in_language)) << c.name;
        if (c.beside_driver) {
            // With both copies present, the copy beside the driver must stay unloaded.
            EXPECT_FALSE(is_loaded(beside)) << c.name;
        }
    } else {
        EXPECT_TRUE(is_loaded(beside)) << c.name;
    }
    // After the driver is freed, the library it loaded must no longer be mapped.
    EXPECT_TRUE(FreeLibrary(module));
    // The resource library is freed at detach.
    EXPECT_FALSE(is_loaded(c.in_language_folder ? in_language : beside)) << c.name;
}

// The layout with neither copy is left out here because it must refuse to load; the next test
// covers it.
INSTANTIATE_TEST_SUITE_P(Layouts, ResourceLibraryLayout,
                         ::testing::Values(LayoutCase{"both", true, true},
                                           LayoutCase{"language folder only", true, false},
                                           LayoutCase{"beside the driver only", false, true}),
                         Case_Name());

TEST(ResourceLibrary, MissingEverywhereShowsTheFixedMessageAndRefusesToLoad) {
    InstallFolder install;
    const fs::path driver = install.put_driver(VELKO_DRIVER_NAME);
    win32::testing::MessageBoxRecorder boxes;

    // A null module with ERROR_DLL_INIT_FAILED means the driver's DllMain returned FALSE rather
    // than the file not being found.
    EXPECT_EQ(LoadLibraryW(wide(driver).c_str()), nullptr);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DLL_INIT_FAILED));
    // Exactly one box, carrying the fixed text, whatever the driver's own name is.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, u"DLL not found: VELKO_LF4xx6xx_en15_64_12Res.dll");
    // MB_TYPEMASK keeps only the button bits, so the box must offer OK alone, whatever icon flags
    // it carries.
    EXPECT_EQ(boxes.calls()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_OK));
}

TEST(ResourceLibrary, RenamedDriverLooksForItsOwnNameButKeepsTheFixedMessage) {
    InstallFolder install;
    // The driver's file name differs from the build's, so the library name it searches for differs
    // as well.
    const fs::path driver = install.put_driver("renamed_driver");
    // A library named after the build's driver does not serve a renamed one.
    install.put_resources(VELKO_DRIVER_NAME, "en");
    {
        win32::testing::MessageBoxRecorder boxes;
        EXPECT_EQ(LoadLibraryW(wide(driver).c_str()), nullptr);
        ASSERT_EQ(boxes.calls().size(), 1u);
        EXPECT_EQ(boxes.calls()[0].text, u"DLL not found: VELKO_LF4xx6xx_en15_64_12Res.dll");
    }
    // Once a library named after the renamed driver lies in its language folder, the same driver
    // file loads.
    const fs::path own = install.put_resources("renamed_driver", "en");
    HMODULE module = LoadLibraryW(wide(driver).c_str());
    ASSERT_NE(module, nullptr);
    EXPECT_TRUE(is_loaded(own));
    FreeLibrary(module);
}

// Paths of 260 characters and more do not fit the path buffer: such a
// place does not count even when the library lies there.
TEST(ResourceLibrary, ComposedPathOver259CharactersIsNotFound) {
    struct Case {
        std::size_t driver_path_length;
        bool from_language_folder;
        bool loads;
    };
    // The language folder's path is 6 characters longer than the driver's,
    // the one beside the driver 3 characters.
    const Case cases[] = {{253, true, true}, {254, false, true}, {257, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("driver path of " + std::to_string(c.driver_path_length) + " characters");
        InstallFolder install;
        const std::string subfolder = install.subfolder_for_driver_path(c.driver_path_length);
        const fs::path driver = install.put_driver(VELKO_DRIVER_NAME, subfolder);
        // Confirms the computed subfolder produced the intended length before any expectation
        // relies on it.
        ASSERT_EQ(wide(driver).size(), c.driver_path_length);
        // Both copies are always placed, so only the path length decides which one is found.
        const fs::path in_language = install.put_resources(VELKO_DRIVER_NAME, subfolder + "/en");
        const fs::path beside = install.put_resources(VELKO_DRIVER_NAME, subfolder);

        win32::testing::MessageBoxRecorder boxes;
        HMODULE module = LoadLibraryW(wide(driver).c_str());
        EXPECT_EQ(module != nullptr, c.loads);
        // A refusal shows exactly one message box; a successful load shows none.
        EXPECT_EQ(boxes.calls().size(), c.loads ? 0u : 1u);
        if (module) {
            // Only the copy that fits may be loaded, and never both.
            EXPECT_EQ(is_loaded(in_language), c.from_language_folder);
            EXPECT_EQ(is_loaded(beside), !c.from_language_folder);
            FreeLibrary(module);
        }
    }
}

} // namespace
