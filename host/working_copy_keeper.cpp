/*
 * Notes the temporary folder's names at construction. When the dialog opens, Module_File_Uses
 * tells which files the driver used, and their contents are kept. A file present before is kept
 * with its bytes and is restored. A file that appeared since is kept without bytes and is removed.
 * dialog_opened must come before put_back and replaced.
 */
#include "working_copy_keeper.h"

#include "staged_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace plothost {

namespace {

namespace fs = std::filesystem;

// The working copy is at most some 45 KB; anything far larger is no file
// of the dialog's to keep.
constexpr std::uintmax_t largest_kept = 1024 * 1024;

std::optional<std::string> bytes_of(const std::string& path) {
    std::error_code error;
    // Symlinks, non-regular files, files above largest_kept and any stat error give nullopt, so
    // such a file is neither read nor kept.
    if (!fs::is_regular_file(fs::symlink_status(path, error)) ||
        fs::file_size(path, error) > largest_kept || error)
        return std::nullopt;
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!file.good() && !file.eof())
        return std::nullopt;
    return bytes;
}

bool restore(const std::string& path, const std::string& bytes) {
    // A file that still holds the bytes is not rewritten.
    if (bytes_of(path) == bytes)
        return true;
    const std::unique_ptr<Staged_File> staged = Staged_File::create(path, false);
    // Success needs every byte written and keep to succeed.
    return staged && staged->write(bytes.data(), bytes.size()) == bytes.size() && staged->keep();
}

} // namespace

Working_Copy_Keeper::Working_Copy_Keeper(HMODULE driver, const std::string& folder)
    : m_driver_uses(driver, folder) {
    std::error_code error;
    // A folder that cannot be listed leaves m_present empty, so every file used later counts as
    // made by the dialog.
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error))
        m_present.insert(entry->path().filename().string());
}

void Working_Copy_Keeper::dialog_opened() {
    const std::vector<std::string> files = m_driver_uses.files_used();
    if (files.empty())
        std::printf("working copy: none seen in the temporary folder %s\n",
                    m_driver_uses.folder().c_str());
    for (const std::string& file : files) {
        std::printf("working copy: %s\n", file.c_str());
        std::error_code error;
        const bool exists = fs::exists(fs::symlink_status(file, error));
        // A name absent at construction means the dialog made the file. It is kept without bytes
        // only while it exists, so put_back removes it.
        if (!m_present.contains(fs::path(file).filename().string())) {
            if (exists)
                m_kept.push_back({file, std::nullopt});
        } else if (std::optional<std::string> bytes = bytes_of(file)) {
            m_kept.push_back({file, std::move(bytes)});
        }
    }
}

void Working_Copy_Keeper::put_back() const {
    for (const Kept_File& kept : m_kept) {
        std::error_code error;
        const bool done =
            kept.bytes ? restore(kept.path, *kept.bytes) : (fs::remove(kept.path, error), !error);
        const char* outcome = !done        ? "could not be put back as it was before the dialog"
                              : kept.bytes ? "is back as it was before the dialog"
                                           : "is removed again: the dialog made it";
        std::fprintf(stderr, "plothost: %s: the driver's working copy %s\n", kept.path.c_str(),
                     outcome);
    }
}

std::vector<std::string> Working_Copy_Keeper::replaced() const {
    std::vector<std::string> files;
    for (const Kept_File& kept : m_kept)
        if (bytes_of(kept.path) != kept.bytes)
            files.push_back(kept.path);
    return files;
}

} // namespace plothost
