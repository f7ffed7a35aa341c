/*
 * Prints the host's version, then the driver module's product name, product version and file
 * version, with its resolved path. The version record is read once into a buffer, and record_text
 * and file_version query that buffer with VerQueryValueW. A record that cannot be read is reported
 * on stderr and gives 1.
 */
#include "version_report.h"

#include "installation.h"
#include "win32/host_path.h"
#include "win32/utf8.h"
#include "win32/version.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace plothost {

namespace {

// A text of the record's first translation; empty when it has none.
std::string record_text(const std::vector<std::uint8_t>& record, const char16_t* name) {
    void* value = nullptr;
    UINT length = 0;
    // Translation holds language and code-page pairs; only the first pair is used.
    if (!VerQueryValueW(record.data(), u"\\VarFileInfo\\Translation", &value, &length) ||
        length < sizeof(DWORD))
        return {};
    DWORD translation = 0;
    std::memcpy(&translation, value, sizeof translation);
    char block[64];
    // The block name is the low word then the high word, four hex digits each: a translation of
    // 0x04B00409 gives \StringFileInfo\040904B0\.
    std::snprintf(block, sizeof block, "\\StringFileInfo\\%04X%04X\\",
                  static_cast<unsigned>(translation & 0xFFFF),
                  static_cast<unsigned>(translation >> 16));
    const std::u16string path = win32::utf8_to_utf16(block) + name;
    if (!VerQueryValueW(record.data(), path.c_str(), &value, &length) || length == 0)
        return {};
    return win32::utf16_to_utf8(std::u16string_view(static_cast<const char16_t*>(value)));
}

std::string file_version(const std::vector<std::uint8_t>& record) {
    void* value = nullptr;
    UINT length = 0;
    if (!VerQueryValueW(record.data(), u"\\", &value, &length) || length < sizeof(VS_FIXEDFILEINFO))
        return {};
    VS_FIXEDFILEINFO fixed{};
    std::memcpy(&fixed, value, sizeof fixed);
    char text[48];
    // The four parts are the high and low halves of the two version words: MS 0x00020001 and LS
    // 0x00030004 give 2.1.3.4.
    std::snprintf(text, sizeof text, "%u.%u.%u.%u",
                  static_cast<unsigned>(fixed.dwFileVersionMS >> 16),
                  static_cast<unsigned>(fixed.dwFileVersionMS & 0xFFFF),
                  static_cast<unsigned>(fixed.dwFileVersionLS >> 16),
                  static_cast<unsigned>(fixed.dwFileVersionLS & 0xFFFF));
    return text;
}

} // namespace

int print_versions() {
    std::printf("plothost %s\n", PLOTHOST_VERSION);
    const std::u16string driver = default_driver_path();
    std::error_code error;
    // On error weakly_canonical gives an empty path, so the messages may show no path.
    const std::filesystem::path shown =
        std::filesystem::weakly_canonical(win32::to_host_path(driver), error);
    DWORD handle = 0;
    const DWORD size = GetFileVersionInfoSizeW(driver.c_str(), &handle);
    std::vector<std::uint8_t> record(size);
    if (size == 0 || !GetFileVersionInfoW(driver.c_str(), handle, size, record.data())) {
        std::fprintf(stderr, "plothost: %s: no version record could be read\n", shown.c_str());
        return 1;
    }
    std::printf("%s %s (file version %s): %s\n", record_text(record, u"ProductName").c_str(),
                record_text(record, u"ProductVersion").c_str(), file_version(record).c_str(),
                shown.c_str());
    return 0;
}

} // namespace plothost
