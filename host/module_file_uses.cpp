/*
 * Gathers the files one module uses in one folder. It puts a file-use listener in place for the
 * object's lifetime and restores the previous listener afterwards. note filters and records each
 * call, and files_used returns the records that still exist.
 */
#include "module_file_uses.h"

#include "staged_names.h"

#include "win32/utf8.h"

#include <algorithm>
#include <filesystem>
#include <sys/stat.h>

namespace plothost {

namespace fs = std::filesystem;

Module_File_Uses::Module_File_Uses(HMODULE module, std::string folder)
    : m_module(module), m_folder(fs::path(std::move(folder)).lexically_normal().string()),
      m_previous(win32::set_file_use_listener([this](const win32::FileUse& use) { note(use); })) {}

Module_File_Uses::~Module_File_Uses() {
    win32::set_file_use_listener(std::move(m_previous));
}

void Module_File_Uses::note(const win32::FileUse& use) {
    if (use.caller != m_module)
        return;
    const fs::path file = fs::path(use.host_path).lexically_normal();
    // Only files directly in the folder count; both paths are normalized lexically, so "a/./b" and
    // "a/b" compare equal.
    if (file.parent_path() != m_folder ||
        IsStagedName(win32::utf8_to_utf16(file.filename().string())))
        return;
    // The lock guards m_files against listener calls from other threads. The linear search keeps
    // each path once, in the order it was first used.
    const std::lock_guard lock(m_lock);
    if (std::find(m_files.begin(), m_files.end(), file.string()) == m_files.end())
        m_files.push_back(file.string());
}

std::vector<std::string> Module_File_Uses::files_used() const {
    std::vector<std::string> files;
    {
        const std::lock_guard lock(m_lock);
        files = m_files;
    }
    // Files removed since their use are left out. lstat looks at a link itself, so a symbolic link
    // whose target is gone is kept.
    std::erase_if(files, [](const std::string& file) {
        struct stat status {};
        return lstat(file.c_str(), &status) != 0;
    });
    return files;
}

} // namespace plothost
