/*
 * Turns a module name into an absolute path to an existing regular file. It applies the extension
 * rule, builds the candidate list, and normalizes and checks each candidate in turn.
 */
#include "module_search.h"

#include "host_executable.h"
#include "win32/host_path.h"
#include "win32/types.h"

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace win32 {

namespace {

// MAX_PATH less one unit for the terminator.
constexpr std::size_t longest_path = MAX_PATH - 1;

bool has_folder(std::u16string_view name) {
    return name.find_first_of(u"\\/") != std::u16string_view::npos;
}

std::string current_folder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    // If the current folder cannot be read, the empty result leaves the candidate relative.
    return error ? std::string{} : folder.string();
}

// Absolute, with "." and ".." resolved by name (links are left alone, as the
// target reports the path it loaded).
std::optional<ModuleLocation> existing_file(std::u16string_view candidate) {
    std::filesystem::path path(to_host_path(candidate));
    if (path.is_relative())
        path = std::filesystem::path(current_folder()) / path;
    // Resolves "." and ".." textually: "a/./b/../c.dll" becomes "a/c.dll".
    path = path.lexically_normal();
    ModuleLocation location{to_windows_path(path.string()), path.string()};
    // The limit applies to the absolute normalized path, so a short relative name can still be too
    // long.
    if (location.windows_path.size() > longest_path)
        return std::nullopt;
    struct stat status {};
    // stat follows links, but folders and other non-regular files are rejected.
    if (stat(location.host_path.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    return location;
}

} // namespace

std::u16string with_default_extension(std::u16string_view name) {
    std::u16string result(name);
    const std::size_t separator = result.find_last_of(u"\\/");
    const std::size_t file_start = separator == std::u16string::npos ? 0 : separator + 1;
    const std::u16string_view file_name = std::u16string_view(result).substr(file_start);
    // "foo." becomes "foo", "foo" becomes "foo.dll", and "foo.bin" is unchanged. Only the file
    // part is examined, so in "dir.x\\foo" the dot in the folder does not count.
    if (!file_name.empty() && file_name.back() == u'.')
        result.pop_back();
    else if (file_name.find(u'.') == std::u16string_view::npos)
        result += u".dll";
    return result;
}

std::optional<ModuleLocation> locate_module(std::u16string_view name) {
    // The length is checked on the name as given, before the extension is added.
    if (name.empty() || name.size() > longest_path)
        return std::nullopt;
    const std::u16string file_name = with_default_extension(name);
    std::vector<std::u16string> candidates;
    if (has_folder(file_name)) {
        candidates.push_back(file_name);
    } else {
        const std::u16string host_folder = host_executable_folder();
        if (!host_folder.empty())
            candidates.push_back(host_folder + file_name);
        candidates.push_back(file_name);
    }
    for (const std::u16string& candidate : candidates)
        if (auto location = existing_file(candidate))
            return location;
    return std::nullopt;
}

} // namespace win32
