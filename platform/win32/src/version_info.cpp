// Version records: read from the module file on disk (not from a loaded
// module), then queried in the caller's copy.
#include "elf_resources.h"
#include "resource_table.h"
#include "version_block.h"
#include "win32/host_path.h"
#include "win32/resource.h"
#include "win32/version.h"

#include <cstring>
#include <filesystem>
#include <vector>

namespace {

using win32::res::Bytes;

// The resource type under which version records are stored, named by the ordinal VS_VERSION_INFO.
constexpr WORD version_type = 16;

// The version record of the module file; empty (with the error set) when the
// file cannot be read or carries none.
std::vector<std::uint8_t> read_version_record(LPCWSTR file_name) {
    if (!file_name) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return {};
    }
    const std::string host_path = win32::to_host_path(file_name);
    const std::vector<std::uint8_t> resources = win32::read_resource_section(host_path);
    // An empty resource section counts as missing data when the file exists and as a missing file
    // otherwise; the filesystem error itself is discarded.
    if (resources.empty()) {
        std::error_code ignored;
        SetLastError(std::filesystem::is_regular_file(host_path, ignored)
                         ? ERROR_RESOURCE_DATA_NOT_FOUND
                         : ERROR_FILE_NOT_FOUND);
        return {};
    }
    const auto found = win32::res::find_entry(resources, {version_type, {}}, {VS_VERSION_INFO, {}});
    // The record must also open with a readable root block. A missing entry reports a missing
    // type, and an unreadable root reports missing data.
    if (!found.entry || !win32::res::read_version_block(found.entry->data, 0)) {
        SetLastError(found.entry ? ERROR_RESOURCE_DATA_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
        return {};
    }
    return {found.entry->data.begin(), found.entry->data.end()};
}

} // namespace

extern "C" {

// The size comes from reading the whole record; zero, with the last error set, means there is no
// record. The handle is only zeroed.
DWORD GetFileVersionInfoSizeW(LPCWSTR file_name, LPDWORD handle) {
    if (handle)
        *handle = 0;
    return static_cast<DWORD>(read_version_record(file_name).size());
}

// The file is read again here, and size only has to reach the record's length. The handle argument
// is ignored.
BOOL GetFileVersionInfoW(LPCWSTR file_name, DWORD, DWORD size, LPVOID data) {
    const std::vector<std::uint8_t> record = read_version_record(file_name);
    if (record.empty())
        return FALSE;
    if (!data) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (size < record.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(data, record.data(), record.size());
    // Queries trust the root's length: keep it within the bytes copied.
    const WORD root_length = *win32::res::load<WORD>(record, 0);
    // For example, a root that claims 0x400 bytes in a 0x300-byte record is rewritten to 0x300 in
    // the caller's copy, so a later query walks only the copied bytes.
    if (root_length > record.size()) {
        const auto clamped = static_cast<WORD>(record.size());
        std::memcpy(data, &clamped, sizeof clamped);
    }
    return TRUE;
}

BOOL VerQueryValueW(LPCVOID block, LPCWSTR sub_block, LPVOID* value, UINT* length) {
    if (!block || !sub_block || !value || !length) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The root's length is copied out with memcpy because block need not be aligned; that length
    // bounds every read this query makes.
    WORD root_length;
    std::memcpy(&root_length, block, sizeof root_length);
    const Bytes root(static_cast<const std::uint8_t*>(block), root_length);
    const auto found = win32::res::find_version_block(root, sub_block);
    // A path that fails to resolve, including one through a damaged block, is reported as a
    // missing type.
    if (!found) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    static const WCHAR empty_text[] = u"";
    // Text lengths are given in UTF-16 units and other values in bytes. A text block with no value
    // answers a static empty string rather than a pointer into the record.
    if (found->is_text && found->value.empty()) {
        *value = const_cast<WCHAR*>(empty_text);
        *length = 0;
        return TRUE;
    }
    *value = const_cast<std::uint8_t*>(found->value.data());
    *length = static_cast<UINT>(found->is_text ? found->value.size() / 2 : found->value.size());
    return TRUE;
}

} // extern "C"
