/*
 * Finds the Windows temporary folder in host form and watches it through a non-blocking inotify
 * descriptor. files_used drains the queued events and returns, once each, the files opened,
 * created or moved in that still exist. A failed watch closes its descriptor and leaves -1, so
 * files_used returns nothing.
 */
#include "temp_folder_watch.h"

#include "win32/host_path.h"

#include <windows.h>

#include <algorithm>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plothost {

namespace {

constexpr std::uint32_t used = IN_OPEN | IN_CREATE | IN_MOVED_TO;

} // namespace

std::string temporary_folder() {
    WCHAR path[MAX_PATH + 1] = {};
    const DWORD length = GetTempPathW(MAX_PATH + 1, path);
    // GetTempPathW returns the length without the terminator, or the size it needs when the buffer
    // is too small, so a length above MAX_PATH means the path did not fit.
    if (length == 0 || length > MAX_PATH)
        return {};
    std::string folder = win32::to_host_path(std::u16string_view(path, length));
    // Trailing slashes are trimmed so that names join with one "/", but a root "/" stays.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

Temp_Folder_Watch::Temp_Folder_Watch() : m_folder(temporary_folder()) {
    if (m_folder.empty())
        return;
    m_descriptor = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_descriptor >= 0 && inotify_add_watch(m_descriptor, m_folder.c_str(), used) < 0) {
        close(m_descriptor);
        m_descriptor = -1;
    }
}

Temp_Folder_Watch::~Temp_Folder_Watch() {
    if (m_descriptor >= 0)
        close(m_descriptor);
}

std::vector<std::string> Temp_Folder_Watch::files_used() {
    std::vector<std::string> files;
    if (m_descriptor < 0)
        return files;
    alignas(inotify_event) char events[16 * 1024];
    for (;;) {
        // The descriptor is non-blocking, so read fails once the queue is empty, which ends the
        // loop.
        const ssize_t length = read(m_descriptor, events, sizeof events);
        if (length <= 0)
            break;
        for (ssize_t at = 0; at < length;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            // Each record is the fixed header plus len bytes of padded name; events on folders, or
            // without a name, are skipped.
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & used) == 0 || event->len == 0 || (event->mask & IN_ISDIR))
                continue;
            const std::string file = m_folder + "/" + event->name;
            if (std::find(files.begin(), files.end(), file) == files.end())
                files.push_back(file);
        }
    }
    // A file written beside another and renamed over it is gone by now.
    std::erase_if(files, [](const std::string& file) {
        struct stat status {};
        return lstat(file.c_str(), &status) != 0;
    });
    return files;
}

} // namespace plothost
