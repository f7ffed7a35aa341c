#include "driver_installation.h"

#include <afxwin.h>
#include <windows.h>

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace plugin_testing {

fs::path built_resource_library() {
    // VELKO_DRIVER_NAME is joined to "Res.dll" by string-literal concatenation, so the macro has
    // to expand to a string literal.
    return fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME "Res.dll");
}

fs::path built_description_file() {
    return fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME ".DRC");
}

fs::path fixture_module(const char* name) {
    return fs::path(PLUGIN_FIXTURE_DIR) / (std::string(name) + ".dll");
}

// Each char of the narrow path becomes one char16_t unit, so u"a" comes out of "a" and no
// multi-byte decoding is done; narrow below does the reverse.
std::u16string wide(const fs::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

std::string narrow(std::u16string_view text) {
    return std::string(text.begin(), text.end());
}

namespace {

std::size_t windows_length(const fs::path& path) {
    return path.string().size();
}

} // namespace

Driver_Installation::Driver_Installation(const fs::path& module, std::size_t path_length,
                                         const std::string& driver_file_name)
    : driver_stem_(fs::path(driver_file_name).stem().string()) {
    // The counter numbers the installations within the process and the process id separates
    // concurrent test runs, so no two live installations share a root; remove_all clears anything
    // a crashed earlier run left under the same name.
    static int installations = 0;
    root_ = fs::temp_directory_path() /
            ("vd" + std::to_string(::getpid()) + "_" + std::to_string(++installations));
    fs::remove_all(root_);
    driver_folder_ = root_;
    // Padding adds folders of 'p' between the root and the driver file until the whole path has
    // path_length characters; a length of 0 keeps the driver directly in the root.
    if (path_length != 0) {
        const std::size_t bare = windows_length(root_ / driver_file_name);
        // One more separator comes with the padding folder.
        EXPECT_GT(path_length, bare + 1) << "the temporary folder is too long for the test";
        // Folders of at most 200 characters, as file systems allow.
        std::size_t padding = path_length > bare + 1 ? path_length - bare - 1 : 0;
        while (padding > 0) {
            std::size_t part = std::min<std::size_t>(padding, 200);
            // A remainder of exactly 1 could not be met, because another folder costs a separator
            // plus at least one character; with 201 left the first folder takes 199, leaving 2 for
            // "/p", so 199 + 1 + 1 = 201.
            if (padding - part == 1)
                --part; // leave room for a separator and one character
            driver_folder_ /= std::string(part, 'p');
            // A folder that ends the padding uses up only its own characters; one that does not
            // also uses up the separator that will follow it.
            padding -= part == padding ? part : part + 1;
        }
    }
    fs::create_directories(driver_folder_ / "en");
    fs::copy_file(module, driver_folder_ / driver_file_name);
    // The description file is named after the driver's stem, so the definition finds it next to
    // whatever driver_file_name the test chose.
    fs::copy_file(built_description_file(), description_path());

    driver_ = LoadLibraryW(wide(driver_folder_ / driver_file_name).c_str());
    EXPECT_NE(driver_, nullptr);
    AfxGetStaticModuleState()->m_hCurrentInstanceHandle = driver_;
    use_resource_library(built_resource_library());
}

Driver_Installation::~Driver_Installation() {
    // Both MFC pointers are cleared before FreeLibrary, so nothing in the process keeps a handle
    // to a freed module; the folder is removed only after both modules are unloaded.
    AfxGetStaticModuleState()->m_hCurrentInstanceHandle = nullptr;
    static_cast<CMfcdll1App*>(AfxGetApp())->m_resource_dll = nullptr;
    if (resources_ != nullptr)
        FreeLibrary(resources_);
    if (driver_ != nullptr)
        FreeLibrary(driver_);
    fs::remove_all(root_);
}

std::u16string Driver_Installation::driver_path() const {
    WCHAR path[1024] = {};
    // GetModuleFileNameW returns the full buffer size when the path does not fit, and in that case
    // an empty string is returned rather than a cut path.
    const DWORD length = GetModuleFileNameW(driver_, path, 1024);
    return std::u16string(path, length < 1024 ? length : 0);
}

fs::path Driver_Installation::description_path() const {
    // For the default driver file name "velko_lf4xx6xx_en15_64_12.zdi" this gives
    // en/velko_lf4xx6xx_en15_64_12.DRC in the driver's folder.
    return driver_folder_ / "en" / (driver_stem_ + ".DRC");
}

void Driver_Installation::write_description(const std::string& json) const {
    // Truncating and writing in binary mode keeps the bytes exactly as given, including embedded
    // NULs, with no newline translation.
    std::ofstream(description_path(), std::ios::binary | std::ios::trunc) << json;
}

void Driver_Installation::remove_description() const {
    fs::remove(description_path());
}

void Driver_Installation::use_resource_library(const fs::path& module) {
    // The earlier library is freed first, so a replacement does not keep two resource libraries
    // loaded.
    if (resources_ != nullptr)
        FreeLibrary(resources_);
    resources_ = LoadLibraryW(wide(module).c_str());
    EXPECT_NE(resources_, nullptr);
    static_cast<CMfcdll1App*>(AfxGetApp())->m_resource_dll = resources_;
}

} // namespace plugin_testing
