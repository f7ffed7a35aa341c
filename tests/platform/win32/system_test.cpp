/*
 * Checks GetComputerNameW, GetUserNameW and GetVersionExW through the win32 testing seam, which
 * sets the names and the OS version these calls report. TearDown resets the seam, so each test
 * starts from the machine's own values. The tests pin down the size rules of each call, and the
 * rules differ. The computer name reports its length without the terminator on success but with it
 * on failure. The user name counts its terminator whenever it sets the size.
 */
#include "win32/system.h"
#include "win32/testing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SystemTest : public ::testing::Test {
  protected:
    void TearDown() override { win32::testing::reset(); }
};

TEST_F(SystemTest, ComputerNameShortBufferReportsTheSizeNeeded) {
    win32::testing::set_computer_name(u"PLOTSTATION");
    // "PLOTSTATION" has 11 characters: success leaves size at 11, while failure sets it to 12, the
    // length with its terminator, and reports ERROR_BUFFER_OVERFLOW.
    const struct {
        const char* name;
        DWORD size;
        BOOL result;
        DWORD size_after;
        DWORD error;
    } cases[] = {
        {"room to spare", 16, TRUE, 11, 0},
        {"exactly enough", 12, TRUE, 11, 0},
        {"no room for the terminator", 11, FALSE, 12, ERROR_BUFFER_OVERFLOW},
        {"no buffer", 0, FALSE, 12, ERROR_BUFFER_OVERFLOW},
    };
    for (const auto& c : cases) {
        WCHAR buffer[20];
        std::fill(std::begin(buffer), std::end(buffer), u'#');
        DWORD size = c.size;
        SetLastError(0);
        // A size of 0 passes a null buffer, which shows the size needed can be asked for without a
        // buffer.
        EXPECT_EQ(GetComputerNameW(c.size > 0 ? buffer : nullptr, &size), c.result) << c.name;
        EXPECT_EQ(size, c.size_after) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        if (c.result)
            EXPECT_EQ(std::u16string(buffer), u"PLOTSTATION") << c.name;
        else
            EXPECT_EQ(buffer[0], u'#') << c.name;
    }

    // This 21-character name is cut to MAX_COMPUTERNAME_LENGTH, 15 characters, so a buffer of 16
    // suffices.
    win32::testing::set_computer_name(u"A-VERY-LONG-HOST-NAME");
    WCHAR buffer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    EXPECT_TRUE(GetComputerNameW(buffer, &size)) << "names are at most 15 characters";
    EXPECT_EQ(std::u16string(buffer), u"A-VERY-LONG-HOS");
}

TEST_F(SystemTest, MachineComputerNameFitsSixteenCharacters) {
    // No name is set in the seam here, so the machine's own name is read.
    WCHAR buffer[MAX_COMPUTERNAME_LENGTH + 1];
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    ASSERT_TRUE(GetComputerNameW(buffer, &size));
    EXPECT_GT(size, 0u);
    EXPECT_LE(size, static_cast<DWORD>(MAX_COMPUTERNAME_LENGTH));
}

TEST_F(SystemTest, UserNameCountsItsTerminator) {
    // "plötter" is 7 characters, so the size of 8 includes the terminator, and a size of 7 must
    // fail.
    win32::testing::set_user_name(u"pl\u00F6tter");
    WCHAR buffer[63];
    DWORD size = 63;
    ASSERT_TRUE(GetUserNameW(buffer, &size));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(std::u16string(buffer), u"pl\u00F6tter");

    size = 7;
    buffer[0] = u'#';
    SetLastError(0);
    EXPECT_FALSE(GetUserNameW(buffer, &size));
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(buffer[0], u'#');

    // nullopt clears the name set in the seam, so the machine's user is reported; a size above 1
    // means a non-empty name plus its terminator.
    win32::testing::set_user_name(std::nullopt);
    size = 63;
    EXPECT_TRUE(GetUserNameW(buffer, &size)) << "the machine's user";
    EXPECT_GT(size, 1u);
}

TEST_F(SystemTest, VersionOfTheSeamAndSizeCheck) {
    // With no version set, the seam reports 6.2 build 9200 and an empty service-pack text.
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof info;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwPlatformId, static_cast<DWORD>(VER_PLATFORM_WIN32_NT));
    EXPECT_EQ(info.dwMajorVersion, 6u);
    EXPECT_EQ(info.dwMinorVersion, 2u);
    EXPECT_EQ(info.dwBuildNumber, 9200u);
    EXPECT_EQ(info.szCSDVersion[0], u'\0');

    win32::testing::set_os_version(win32::testing::OsVersion{6, 1, 7601});
    // The call recognises the extended structure by its size and then also fills in the product
    // type.
    OSVERSIONINFOEXW extended{};
    extended.dwOSVersionInfoSize = sizeof extended;
    ASSERT_TRUE(GetVersionExW(&extended));
    EXPECT_EQ(extended.dwMinorVersion, 1u);
    EXPECT_EQ(extended.dwBuildNumber, 7601u);
    EXPECT_EQ(extended.wProductType, VER_NT_WORKSTATION);

    // 100 matches the size of neither structure, so the call fails with ERROR_INSUFFICIENT_BUFFER.
    info.dwOSVersionInfoSize = 100;
    SetLastError(0);
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
}

} // namespace
