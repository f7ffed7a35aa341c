/*
 * Implements the FindFirstFileW, FindNextFileW and FindClose calls over a POSIX folder. The first
 * call reads the whole folder at once, keeps the entries whose names match the pattern, and stores
 * their data in a Search whose address becomes the handle. Later calls only hand out the stored
 * entries, so changes made to the folder after that first call are not seen. A shared registry
 * holds each open handle under a mutex. The next and close calls check the handle against that
 * registry before they touch it, and FindClose deletes the Search.
 */
#include "win32/file.h"

#include "errno_map.h"
#include "win32/host_path.h"
#include "win32/utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Entries are kept in readdir order, and next is the index of the next entry to hand out.
// FindFirstFileW uses index 0 before it returns the handle, so the first FindNextFileW returns
// index 1.
struct Search {
    std::vector<WIN32_FIND_DATAW> found;
    std::size_t next = 0;
};

// A HANDLE counts as valid only while its Search is in this set, and the lock guards the set.
struct Searches {
    std::mutex lock;
    std::set<Search*> open;
};

Searches& searches() {
    static Searches instance;
    return instance;
}

// Only ASCII letters are folded, so other characters must match exactly.
char16_t folded(char16_t c) {
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// '*' any run, '?' one character, the rest without regard to ASCII case.
bool matches(std::u16string_view pattern, std::u16string_view name) {
    // Greedy matching with backtracking: star records the last '*' and resume records the name
    // position it has absorbed up to. For "*.txt" against "a.txt", '.' fails against 'a', so the
    // '*' takes 'a' and matching restarts at n=1, where ".txt" matches and p ends at 5.
    std::size_t p = 0, n = 0, star = std::u16string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == u'?' || folded(pattern[p]) == folded(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    // Trailing stars match nothing, so "a*" matches "a".
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// FILETIME counts 100 ns ticks from 1601. The Unix epoch (tv_sec 0) gives 11644473600 * 10^7 =
// 116444736000000000 ticks, which is then split into low and high 32-bit halves.
FILETIME file_time(const timespec& time) {
    // Seconds from 1601 to 1970.
    constexpr ULONGLONG epoch_offset = 11644473600ULL;
    const ULONGLONG ticks = (static_cast<ULONGLONG>(time.tv_sec) + epoch_offset) * 10000000ULL +
                            static_cast<ULONGLONG>(time.tv_nsec) / 100;
    return {static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// The entry's data; false when its name does not fit.
bool describe(int folder, const char* name, WIN32_FIND_DATAW& data) {
    // The length is checked in UTF-16 units. cFileName holds MAX_PATH units, so a name of MAX_PATH
    // or more units leaves no room for the terminator, and the entry is skipped.
    const std::u16string wide = win32::utf8_to_utf16(name);
    if (wide.size() >= MAX_PATH)
        return false;
    // Zeroing here supplies the terminator that copy below does not write. If fstatat fails, the
    // entry is still listed by name, with zero attributes, times and size.
    data = {};
    struct stat status {};
    // The link itself is examined, so a symlink is reported as a reparse point rather than as its
    // target. Types other than links and folders are all reported as normal files.
    if (fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) == 0) {
        data.dwFileAttributes = S_ISLNK(status.st_mode)   ? FILE_ATTRIBUTE_REPARSE_POINT
                                : S_ISDIR(status.st_mode) ? FILE_ATTRIBUTE_DIRECTORY
                                                          : FILE_ATTRIBUTE_NORMAL;
        // st_ctim is the status-change time, and it fills the creation-time field.
        data.ftCreationTime = file_time(status.st_ctim);
        data.ftLastAccessTime = file_time(status.st_atim);
        data.ftLastWriteTime = file_time(status.st_mtim);
        const auto size = static_cast<ULONGLONG>(status.st_size);
        data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        data.nFileSizeLow = static_cast<DWORD>(size);
    }
    wide.copy(data.cFileName, wide.size());
    return true;
}

// Closes the folder on every return path of FindFirstFileW.
struct Folder_Closer {
    void operator()(DIR* folder) const { closedir(folder); }
};

} // namespace

extern "C" {

HANDLE FindFirstFileW(LPCWSTR file_name, LPWIN32_FIND_DATAW find_data) {
    const std::u16string_view path = file_name != nullptr ? file_name : u"";
    if (path.empty() || find_data == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    // Paths of MAX_PATH units or more are refused before any file-system access.
    if (path.size() > MAX_PATH - 1) {
        SetLastError(ERROR_FILENAME_EXCED_RANGE);
        return INVALID_HANDLE_VALUE;
    }
    const std::size_t separator = path.find_last_of(u"\\/");
    const std::u16string_view pattern =
        separator == std::u16string_view::npos ? path : path.substr(separator + 1);
    // With no separator the current folder "." is searched. A separator at index 0 keeps that
    // character as the folder, so "\\*" searches "/".
    const std::string folder_path =
        separator == std::u16string_view::npos
            ? std::string(".")
            : win32::to_host_path(separator == 0 ? path.substr(0, 1) : path.substr(0, separator));
    const std::unique_ptr<DIR, Folder_Closer> folder(opendir(folder_path.c_str()));
    if (!folder) {
        // A missing folder, or a path part that is not a folder, maps to ERROR_PATH_NOT_FOUND. The
        // errno is kept alongside, so the message text can mention it.
        win32::set_last_error_from(errno == ENOENT || errno == ENOTDIR
                                       ? ERROR_PATH_NOT_FOUND
                                       : win32::error_from_errno(errno),
                                   errno);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<Search>();
    // "." and ".." are always skipped, even for "*". Matching runs on the UTF-16 form of each
    // name.
    while (const dirent* entry = readdir(folder.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || !matches(pattern, win32::utf8_to_utf16(name)))
            continue;
        WIN32_FIND_DATAW data;
        // Each entry is stat'ed relative to the open folder, so folder_path never has to be joined
        // with the name.
        if (describe(dirfd(folder.get()), entry->d_name, data))
            search->found.push_back(data);
    }
    // When nothing matches, the Search is freed here by its unique_ptr and never reaches the
    // registry.
    if (search->found.empty()) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *find_data = search->found[search->next++];
    std::lock_guard lock(searches().lock);
    searches().open.insert(search.get());
    SetLastError(ERROR_SUCCESS);
    // Ownership moves to the registry, and only FindClose frees the Search.
    return search.release();
}

BOOL FindNextFileW(HANDLE find_file, LPWIN32_FIND_DATAW find_data) {
    // The lock is held for the whole call, so a concurrent FindClose cannot delete the Search
    // while it is being read.
    std::lock_guard lock(searches().lock);
    const auto open = searches().open.find(static_cast<Search*>(find_file));
    if (open == searches().open.end() || find_data == nullptr) {
        // An unknown handle is reported before a null output pointer.
        SetLastError(open == searches().open.end() ? ERROR_INVALID_HANDLE
                                                   : ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Search& search = **open;
    // Once exhausted, the search stays exhausted and every later call gets ERROR_NO_MORE_FILES.
    if (search.next == search.found.size()) {
        SetLastError(ERROR_NO_MORE_FILES);
        return FALSE;
    }
    *find_data = search.found[search.next++];
    return TRUE;
}

BOOL FindClose(HANDLE find_file) {
    std::lock_guard lock(searches().lock);
    const auto open = searches().open.find(static_cast<Search*>(find_file));
    if (open == searches().open.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The Search is deleted through the iterator before erase. A second FindClose on the same
    // handle then fails with ERROR_INVALID_HANDLE.
    delete *open;
    searches().open.erase(open);
    return TRUE;
}
}
