/*
 * Holds this module's handle, derives the module's path and folder from it, and checks the narrow
 * paths a driver record names against an expected location. own_path and own_folder read the
 * handle that remember_own_module stored, so that call must come first for them to name this
 * module. expect_path checks the path in a fixed order: it must be present, it must fit the
 * capacity, and then it is widened from code page 1252. Both sides then get backslash separators
 * and are compared without regard to case, and the file may also have to open. Each failure
 * refuses the call with the unidentified error and a message naming the field.
 */
#include "module_location.h"

#include "printmodule/print_module_interface.h"
#include "rejection.h"

#include "win32/codepage.h"
#include "win32/file.h"
#include "win32/module.h"
#include "win32/wstring.h"

#include <algorithm>
#include <cstring>

namespace print_module {

namespace {

// Null until remember_own_module stores a handle; own_path passes it to GetModuleFileNameW.
HMODULE own_module = nullptr;
constexpr UINT narrow_code_page = 1252;

// The argument is taken by value so the copy can be rewritten; with every '/' turned into '\\',
// paths written with either separator compare equal.
std::u16string with_backslashes(std::u16string path) {
    std::replace(path.begin(), path.end(), u'/', u'\\');
    return path;
}

// Code page 1252 is single-byte, so each byte yields one UTF-16 unit and `length` units always
// suffice; a failed conversion returns 0 and leaves the result empty.
std::u16string widened(const char* narrow, std::size_t length) {
    std::u16string wide(length, u'\0');
    const int count = MultiByteToWideChar(narrow_code_page, 0, narrow, static_cast<int>(length),
                                          wide.data(), static_cast<int>(wide.size()));
    wide.resize(count > 0 ? static_cast<std::size_t>(count) : 0);
    return wide;
}

// Existence means the file opens for reading with read and write sharing, so a file another
// process holds open for writing still counts; any failure to open counts as absent.
bool file_exists(const std::u16string& path) {
    const HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

// Used only to build messages: units below 0x80 are kept and any other becomes '?', so "Prög"
// gives "Pr?g".
std::string narrowed_for_reason(std::u16string_view wide) {
    std::string text;
    for (const char16_t c : wide)
        text += c < 0x80 ? static_cast<char>(c) : '?';
    return text;
}

} // namespace

void remember_own_module(HMODULE module) {
    own_module = module;
}

std::u16string own_path() {
    WCHAR path[print_module_path_capacity];
    const DWORD length = GetModuleFileNameW(own_module, path, print_module_path_capacity);
    // A length of 0 is a failure; a length equal to the capacity means the name was cut short.
    // Either gives an empty path.
    if (length == 0 || length >= print_module_path_capacity)
        return {};
    return with_backslashes(std::u16string(path, length));
}

// Keeps everything up to and including the last backslash, so "C:\\Drv\\m.dll" gives "C:\\Drv\\".
std::u16string own_folder() {
    std::u16string folder = own_path();
    folder.resize(folder.find_last_of(u'\\') + 1); // npos + 1: empty
    return folder;
}

void expect_path(std::string_view field, const char* narrow_path, std::u16string_view expected,
                 bool must_exist) {
    expect_present(field, narrow_path);
    const std::size_t length = strnlen(narrow_path, print_module_path_capacity);
    // strnlen stops at the capacity, so reaching it means there is no terminator within that many
    // bytes; at most capacity - 1 bytes are allowed.
    if (length == print_module_path_capacity)
        reject(print_module_unidentified_error, std::string(field) + " is longer than " +
                                                    std::to_string(print_module_path_capacity - 1) +
                                                    " bytes");
    const std::u16string given = with_backslashes(widened(narrow_path, length));
    const std::u16string wanted = with_backslashes(std::u16string(expected));
    // An empty expected path, as when own_path fails, refuses every given path instead of matching
    // an empty one.
    if (wanted.empty() || _wcsicmp(given.c_str(), wanted.c_str()) != 0)
        reject(print_module_unidentified_error, std::string(field) + " is \"" + narrow_path +
                                                    "\", expected \"" +
                                                    narrowed_for_reason(wanted) + "\"");
    // The test opens `wanted`, which matches the given path except for case and separators.
    if (must_exist && !file_exists(wanted))
        reject(print_module_unidentified_error,
               std::string(field) + " names \"" + narrow_path + "\", which does not exist");
}

} // namespace print_module
