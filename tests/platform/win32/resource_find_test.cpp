/*
 * Tests FindResourceW, FindResourceExW, SizeofResource, LoadResource and LockResource against two
 * modules that the fixture loads for each test: the resource library and the module carrying the
 * driver's resources. The cases cover finding dialogs, bitmaps, strings and version records by
 * ordinal and by the "#" text form, the first bytes that show what kind of data was found, the
 * last error for each kind of miss, handles passed with the wrong module, and language preference.
 */
#include "resource_test_modules.h"
#include "win32/resource.h"
#include "win32/styles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using resource_test::driver_resources_path;
using resource_test::load;
using resource_test::LoadedModule;
using resource_test::resource_library_path;

class FindResourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The member initializers below have already loaded both modules; these checks stop the
        // test if either load failed.
        ASSERT_TRUE(resource_library) << "cannot load the resource library";
        ASSERT_TRUE(driver) << "cannot load the module with the driver's resources";
    }

    LoadedModule resource_library = load(resource_library_path());
    LoadedModule driver = load(driver_resources_path());
};

// Returns 0 when the resource holds fewer than four bytes, for example when SizeofResource gives
// 0; otherwise returns its first four bytes in host order.
DWORD first_dword(HMODULE module, HRSRC resource) {
    DWORD value = 0;
    if (SizeofResource(module, resource) >= sizeof value)
        std::memcpy(&value, LockResource(LoadResource(module, resource)), sizeof value);
    return value;
}

TEST_F(FindResourceTest, FindsTheTemplatesPicturesAndRecords) {
    struct Case {
        const char* name;
        HMODULE module;
        LPCWSTR type;
        WORD id;
    };
    const Case cases[] = {
        {"custom properties dialog", driver.get(), RT_DIALOG, 101},
        {"Paper Config dialog", driver.get(), RT_DIALOG, 133},
        {"colour names", driver.get(), RT_STRING, 1},
        {"driver version record", driver.get(), RT_VERSION, 1},
        {"progress window, printer", resource_library.get(), RT_DIALOG, 112},
        {"progress window, file", resource_library.get(), RT_DIALOG, 116},
        {"progress window, no output", resource_library.get(), RT_DIALOG, 117},
        {"logo", resource_library.get(), RT_BITMAP, 138},
        {"plotter picture", resource_library.get(), RT_BITMAP, 139},
        {"folders picture", resource_library.get(), RT_BITMAP, 140},
        {"warning picture", resource_library.get(), RT_BITMAP, 141},
        {"library version record", resource_library.get(), RT_VERSION, 1},
    };
    for (const Case& c : cases) {
        const HRSRC resource = FindResourceW(c.module, MAKEINTRESOURCEW(c.id), c.type);
        ASSERT_NE(resource, nullptr) << c.name;
        EXPECT_GT(SizeofResource(c.module, resource), 0u) << c.name;
        EXPECT_NE(LockResource(LoadResource(c.module, resource)), nullptr) << c.name;
    }
}

TEST_F(FindResourceTest, TemplatesHaveTheirKinds) {
    constexpr DWORD extended_signature = 0xFFFF0001; // dlgVer 1, signature 0xFFFF
    constexpr DWORD dialog_style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    constexpr DWORD bitmap_header_size = 40;
    const HMODULE d = driver.get();
    const HMODULE r = resource_library.get();
    // An extended dialog template starts with its signature, a plain template with its style, and
    // a bitmap with the size of its header.
    EXPECT_EQ(first_dword(d, FindResourceW(d, MAKEINTRESOURCEW(101), RT_DIALOG)),
              extended_signature);
    EXPECT_EQ(first_dword(d, FindResourceW(d, MAKEINTRESOURCEW(133), RT_DIALOG)), dialog_style);
    EXPECT_EQ(first_dword(r, FindResourceW(r, MAKEINTRESOURCEW(138), RT_BITMAP)),
              bitmap_header_size);
}

TEST_F(FindResourceTest, TextNamesInOrdinalForm) {
    const HMODULE d = driver.get();
    // "#101" and "#5" are the text forms of ordinal 101 and of RT_DIALOG, so they find the same
    // resource; anything other than digits after "#", or no digits at all, finds nothing.
    EXPECT_EQ(FindResourceW(d, u"#101", u"#5"), FindResourceW(d, MAKEINTRESOURCEW(101), RT_DIALOG));
    EXPECT_EQ(FindResourceW(d, u"#101x", RT_DIALOG), nullptr);
    EXPECT_EQ(FindResourceW(d, u"#", RT_DIALOG), nullptr);
}

TEST_F(FindResourceTest, MissingResourcesReportWhy) {
    struct Case {
        const char* name;
        HMODULE module;
        LPCWSTR resource_name;
        LPCWSTR type;
        DWORD error;
    };
    const Case cases[] = {
        {"absent dialog", driver.get(), MAKEINTRESOURCEW(102), RT_DIALOG,
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"progress window in the driver", driver.get(), MAKEINTRESOURCEW(112), RT_DIALOG,
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"absent type", driver.get(), MAKEINTRESOURCEW(1), RT_MENU, ERROR_RESOURCE_TYPE_NOT_FOUND},
        {"text name", driver.get(), u"IDD_CUSTOM_SETTINGS", RT_DIALOG,
         ERROR_RESOURCE_NAME_NOT_FOUND},
        {"no name", driver.get(), nullptr, RT_DIALOG, ERROR_INVALID_PARAMETER},
        {"unknown module", reinterpret_cast<HMODULE>(0x1000), MAKEINTRESOURCEW(101), RT_DIALOG,
         ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Reset before each case, so that the error checked afterwards was set by that case's
        // call.
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(FindResourceW(c.module, c.resource_name, c.type), nullptr) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
    }
}

TEST_F(FindResourceTest, HandlesOfAnotherModuleAreRefused) {
    const HRSRC dialog = FindResourceW(driver.get(), MAKEINTRESOURCEW(101), RT_DIALOG);
    ASSERT_NE(dialog, nullptr);
    // A handle found in the driver gives size 0 and no data when it is passed with the resource
    // library.
    EXPECT_EQ(SizeofResource(resource_library.get(), dialog), 0u);
    EXPECT_EQ(LoadResource(resource_library.get(), dialog), nullptr);
    // Inside the module's data, but not the start of an entry.
    const HRSRC inside = reinterpret_cast<HRSRC>(reinterpret_cast<char*>(dialog) + 4);
    EXPECT_EQ(SizeofResource(driver.get(), inside), 0u);
}

TEST_F(FindResourceTest, LanguagesArePreferredInOrder) {
    struct Case {
        const char* name;
        WORD language;
        bool found;
    };
    // An exact language match or one with the same primary language is found, and neutral accepts
    // any; German has a different primary language and finds nothing.
    const Case cases[] = {
        {"English (United States)", 0x0409, true},
        {"English (United Kingdom), same primary language", 0x0809, true},
        {"neutral takes any", 0x0000, true},
        {"German", 0x0407, false},
    };
    for (const Case& c : cases) {
        const HRSRC resource =
            FindResourceExW(driver.get(), RT_DIALOG, MAKEINTRESOURCEW(133), c.language);
        EXPECT_EQ(resource != nullptr, c.found) << c.name;
    }
}

} // namespace
