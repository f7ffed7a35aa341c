/*
 * Reads the version records of the built driver-resource module and the resource library through
 * GetFileVersionInfoSizeW, GetFileVersionInfoW and VerQueryValueW. version_record sizes and
 * fetches a record, and text_value and translations query it. Both query helpers turn a failed
 * query into a marker string, so the cases compare plain values. The tests cover the fixed file
 * information, the translation list, string values and how query paths are matched. They also
 * cover a buffer one byte short and files that carry no record.
 */
#include "resource_test_modules.h"
#include "win32/version.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

using resource_test::driver_resources_path;
using resource_test::resource_library_path;
using resource_test::widen;

std::vector<std::uint8_t> version_record(const std::u16string& path) {
    // handle starts at 1, so the check below shows that the call sets it to 0.
    DWORD handle = 1;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
    EXPECT_EQ(handle, 0u);
    std::vector<std::uint8_t> record(size);
    // An empty vector stands for either failure, and the callers assert on it.
    if (size == 0 || !GetFileVersionInfoW(path.c_str(), 0, size, record.data()))
        return {};
    return record;
}

std::u16string text_value(const std::vector<std::uint8_t>& record, const char16_t* key) {
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), key, &value, &length))
        return u"(none)";
    // The text is read up to its terminator, and the length returned is not used.
    return std::u16string(static_cast<const WCHAR*>(value));
}

std::string translations(const std::vector<std::uint8_t>& record) {
    LPVOID value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), u"\\VarFileInfo\\Translation", &value, &length))
        return "(none)";
    std::string text;
    // Each entry is a DWORD, copied out with memcpy since the value need not be aligned; a
    // trailing part shorter than 4 bytes is skipped, and the entries print in hex, joined by
    // commas.
    for (UINT at = 0; at + sizeof(DWORD) <= length; at += sizeof(DWORD)) {
        DWORD entry;
        std::memcpy(&entry, static_cast<const char*>(value) + at, sizeof entry);
        char formatted[16];
        std::snprintf(formatted, sizeof formatted, at == 0 ? "%X" : ",%X", entry);
        text += formatted;
    }
    return text;
}

TEST(VersionInfo, ReadsTheRecordsOfTheBuiltModules) {
    struct Case {
        const char* name;
        std::u16string path;
        std::u16string original_file_name;
    };
    const Case cases[] = {
        {"driver", driver_resources_path(), u"velko_lf4xx6xx_en15_64_12.zdi"},
        {"resource library", resource_library_path(), u"velko_lf4xx6xx_en15_64_12Res.dll"},
    };
    for (const Case& c : cases) {
        const std::vector<std::uint8_t> record = version_record(c.path);
        ASSERT_FALSE(record.empty()) << c.name;

        LPVOID value = nullptr;
        UINT length = 0;
        ASSERT_TRUE(VerQueryValueW(record.data(), u"\\", &value, &length)) << c.name;
        // The root value must be exactly one VS_FIXEDFILEINFO.
        ASSERT_EQ(length, sizeof(VS_FIXEDFILEINFO)) << c.name;
        VS_FIXEDFILEINFO fixed;
        std::memcpy(&fixed, value, sizeof fixed);
        EXPECT_EQ(fixed.dwSignature, static_cast<DWORD>(VS_FFI_SIGNATURE)) << c.name;
        // Major sits in the high word and minor in the low word, so 0x00010000 with a zero second
        // DWORD is version 1.0.0.0.
        EXPECT_EQ(fixed.dwFileVersionMS, 0x00010000u) << c.name;
        EXPECT_EQ(fixed.dwFileVersionLS, 0u) << c.name;

        // An entry holds the language in its low word and the code page in its high word, so read
        // as one DWORD it prints the code page first, the reverse of the table key "040904B0".
        EXPECT_EQ(translations(record), "4B00409") << c.name;
        EXPECT_EQ(text_value(record, u"\\StringFileInfo\\040904B0\\FileVersion"), u"1.00")
            << c.name;
        EXPECT_EQ(text_value(record, u"\\StringFileInfo\\040904B0\\OriginalFilename"),
                  c.original_file_name)
            << c.name;
    }
}

TEST(VersionInfo, QueriesFollowTheKeys) {
    const std::vector<std::uint8_t> record = version_record(driver_resources_path());
    ASSERT_FALSE(record.empty());
    struct Case {
        const char16_t* key;
        const char16_t* value;
    };
    // Matching ignores letter case, allows a missing leading backslash and skips the empty
    // segments left by doubled or trailing backslashes, while a path that goes on below a text
    // value finds nothing.
    const Case cases[] = {
        {u"\\stringfileinfo\\040904b0\\fileversion", u"1.00"},
        {u"StringFileInfo\\040904B0\\CompanyName", u"VELKO"},
        {u"\\StringFileInfo\\\\040904B0\\ProductVersion\\", u"1.00"},
        {u"\\StringFileInfo\\040704B0\\FileVersion", u"(none)"},
        {u"\\StringFileInfo\\040904B0\\FileVersion\\More", u"(none)"},
        {u"\\StringFileInfo\\040904B0\\Comments", u"(none)"},
        {u"\\VarFileInfo\\Nothing", u"(none)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(text_value(record, c.key), c.value)
            << std::string(c.key, c.key + std::char_traits<char16_t>::length(c.key));

    LPVOID value = nullptr;
    UINT length = 0;
    ASSERT_TRUE(
        VerQueryValueW(record.data(), u"\\StringFileInfo\\040904B0\\FileVersion", &value, &length));
    // "1.00" has 4 characters, and the length counts the terminator.
    EXPECT_EQ(length, 5u) << "characters with the terminator";
}

TEST(VersionInfo, ShortBufferIsRefusedAndLeftAlone) {
    const std::u16string path = resource_library_path();
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), nullptr);
    ASSERT_GT(size, 0u);
    // The 0x5A fill shows whether the refused call wrote anything.
    std::vector<std::uint8_t> buffer(size, 0x5A);
    SetLastError(ERROR_SUCCESS);
    // A buffer one byte smaller than the size reported is refused with ERROR_INSUFFICIENT_BUFFER.
    EXPECT_FALSE(GetFileVersionInfoW(path.c_str(), 0, size - 1, buffer.data()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(buffer, std::vector<std::uint8_t>(size, 0x5A));
}

TEST(VersionInfo, FilesWithoutARecordGiveNone) {
    const std::string text_file = VELKO_OUT_DIR "/../tests/version_info_test_plain.txt";
    // The plain text file is written before the cases and removed after them.
    std::ofstream(text_file) << "not a module";
    struct Case {
        const char* name;
        std::u16string path;
        DWORD error;
    };
    const Case cases[] = {
        {"missing file", widen(VELKO_OUT_DIR "/drivers/absent.zdi"), ERROR_FILE_NOT_FOUND},
        {"not a module", widen(text_file), ERROR_RESOURCE_DATA_NOT_FOUND},
        {"module without resources", widen(VELKO_OUT_DIR "/host/libwin32.so"),
         ERROR_RESOURCE_DATA_NOT_FOUND},
    };
    // A missing file gives ERROR_FILE_NOT_FOUND. Files that exist but hold no resources, the text
    // file and the host library, give ERROR_RESOURCE_DATA_NOT_FOUND. Every case must also fail
    // GetFileVersionInfoW.
    for (const Case& c : cases) {
        SetLastError(ERROR_SUCCESS);
        EXPECT_EQ(GetFileVersionInfoSizeW(c.path.c_str(), nullptr), 0u) << c.name;
        EXPECT_EQ(GetLastError(), c.error) << c.name;
        std::uint8_t buffer[64];
        EXPECT_FALSE(GetFileVersionInfoW(c.path.c_str(), 0, sizeof buffer, buffer)) << c.name;
    }
    std::remove(text_file.c_str());
}

} // namespace
