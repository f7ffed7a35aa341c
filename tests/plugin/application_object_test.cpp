// The application object run directly: InitInstance and ExitInstance on a
// module of the test's choosing.
#include "mfcdll1_app.h"

#include <win32/testing.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kBuiltResources =
    fs::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME "Res.dll");

std::u16string wide(const fs::path& path) {
    const std::string text = path.string();
    return std::u16string(text.begin(), text.end());
}

// Makes a loaded module named like the driver the application's instance,
// so that InitInstance composes its paths from it.
class ApplicationObject : public ::testing::Test {
  protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("velko-app-test-" + std::to_string(::getpid()));
        fs::remove_all(root_);
        fs::create_directories(root_);
        // Any module will do as the instance; a resource-only one has no start-up.
        const fs::path stand_in = root_ / "velko_lf4xx6xx_en15_64_12.zdi";
        fs::copy_file(kBuiltResources, stand_in);
        instance_ = LoadLibraryW(wide(stand_in).c_str());
        ASSERT_NE(instance_, nullptr);
        AfxGetStaticModuleState()->m_hCurrentInstanceHandle = instance_;
        app_ = static_cast<CMfcdll1App*>(AfxGetApp());
        ASSERT_NE(app_, nullptr);
    }
    void TearDown() override {
        AfxGetStaticModuleState()->m_hCurrentInstanceHandle = nullptr;
        app_->m_resource_dll = nullptr;
        FreeLibrary(instance_);
        fs::remove_all(root_);
    }

    fs::path root_;
    HMODULE instance_ = nullptr;
    CMfcdll1App* app_ = nullptr;
};

TEST_F(ApplicationObject, WithoutResourceLibraryInitFailsAndExitReportsNothingFreed) {
    win32::testing::MessageBoxRecorder boxes;
    EXPECT_FALSE(app_->InitInstance());
    EXPECT_EQ(app_->m_resource_dll, nullptr);
    EXPECT_EQ(get_resource_instance(), nullptr);
    EXPECT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(app_->ExitInstance(), 0);
}

TEST_F(ApplicationObject, WithResourceLibraryKeepsItsHandleAndExitFreesIt) {
    fs::create_directories(root_ / "en");
    fs::copy_file(kBuiltResources, root_ / "en" / "velko_lf4xx6xx_en15_64_12Res.dll");
    EXPECT_TRUE(app_->InitInstance());
    ASSERT_NE(get_resource_instance(), nullptr);
    WCHAR text[64] = {};
    EXPECT_GT(LoadStringW(get_resource_instance(), 2, text, 64), 0);
    EXPECT_EQ(app_->ExitInstance(), 1);
}

} // namespace
