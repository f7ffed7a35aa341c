/*
 * Takes a snapshot of a folder's regular files when constructed, and later compares a fresh
 * snapshot with it. Each file is keyed by name and compared by device, inode, size, and
 * modification and status-change times. A file replaced by a rename (new inode) or rewritten in
 * place (new size or times) therefore counts, while an untouched file does not.
 */
#include "folder_changes.h"

#include <filesystem>
#include <sys/stat.h>

namespace plothost {

namespace {

long long nanoseconds(const timespec& time) {
    // Whole nanoseconds, e.g. 2 s and 5 ns give 2000000005, so two writes within the same second
    // still differ.
    return static_cast<long long>(time.tv_sec) * 1000000000LL + time.tv_nsec;
}

} // namespace

Folder_Changes::Folder_Changes(std::string folder)
    : m_folder(folder.empty() ? "." : std::move(folder)), m_before(files_now()) {}

Folder_Changes::Files Folder_Changes::files_now() const {
    Files files;
    std::error_code error;
    // The error_code overload makes a missing or unreadable folder yield no entries instead of
    // throwing.
    for (const auto& entry : std::filesystem::directory_iterator(m_folder, error)) {
        struct stat status {};
        // lstat does not follow a symbolic link, so links are skipped along with folders, FIFOs
        // and devices.
        if (lstat(entry.path().c_str(), &status) != 0 || !S_ISREG(status.st_mode))
            continue;
        files[entry.path().filename().string()] = {status.st_dev, status.st_ino, status.st_size,
                                                   nanoseconds(status.st_mtim),
                                                   nanoseconds(status.st_ctim)};
    }
    return files;
}

std::vector<std::string> Folder_Changes::written() const {
    std::vector<std::string> paths;
    for (const auto& [name, state] : files_now()) {
        const auto before = m_before.find(name);
        // A name absent from the first snapshot is new, and any differing field means replaced or
        // rewritten. Files removed since are not listed, and the map's key order gives the name
        // order.
        if (before == m_before.end() || !(before->second == state))
            paths.push_back((std::filesystem::path(m_folder) / name).string());
    }
    return paths;
}

} // namespace plothost
