/*
 * Builds and parses the names of staged files. StagedName puts a dot before the target's name and
 * appends a mark, the writer's process id and a count, each id as eight lowercase hex digits.
 * SplitStagedName reverses that form exactly, and IsStagedName and RemoveLeftoverStagedFiles rely
 * on it. The cleanup lists the target's folder for such names and deletes a match written by this
 * process or by an id that ProcessIdToSessionId no longer finds.
 */
#include "staged_names.h"

#include "win32/file.h"
#include "win32/system.h"

#include <optional>
#include <string_view>

namespace {

constexpr std::u16string_view staged_mark = u".~";
constexpr std::size_t hex_digits = 8;

// Eight lowercase digits, most significant first: 0x1A2B gives "00001a2b".
void AppendHex(std::u16string& text, DWORD value) {
    for (int shift = 28; shift >= 0; shift -= 4)
        text += u"0123456789abcdef"[(value >> shift) & 0xF];
}

// Exactly eight digits, lowercase only, so "00001A2B" is refused.
std::optional<DWORD> ReadHex(std::u16string_view digits) {
    if (digits.size() != hex_digits)
        return std::nullopt;
    DWORD value = 0;
    for (const char16_t c : digits) {
        const int digit = c >= u'0' && c <= u'9'   ? c - u'0'
                          : c >= u'a' && c <= u'f' ? c - u'a' + 10
                                                   : -1;
        if (digit < 0)
            return std::nullopt;
        value = value << 4 | static_cast<DWORD>(digit);
    }
    return value;
}

// Index just past the last back or forward slash: "C:\a\b.txt" gives 5, and a bare name gives 0.
std::size_t NameStart(std::u16string_view path) {
    const std::size_t separator = path.find_last_of(u"\\/");
    return separator == std::u16string_view::npos ? 0 : separator + 1;
}

struct Staged_Parts {
    std::u16string_view target_name;
    DWORD writer;
};

// The target's name and the writer's id when `found` is a staged name.
std::optional<Staged_Parts> SplitStagedName(std::u16string_view found) {
    // The suffix is ".~", 8 digits, "-" and 8 digits, 19 characters in all. With the leading dot,
    // a name must be at least 21 characters long, so the target name is never empty.
    constexpr std::size_t suffix = staged_mark.size() + 2 * hex_digits + 1;
    if (found.size() <= 1 + suffix || found[0] != u'.')
        return std::nullopt;
    const std::u16string_view tail = found.substr(found.size() - suffix);
    const std::optional<DWORD> writer = ReadHex(tail.substr(staged_mark.size(), hex_digits));
    if (!tail.starts_with(staged_mark) || tail[staged_mark.size() + hex_digits] != u'-' ||
        !writer || !ReadHex(tail.substr(staged_mark.size() + hex_digits + 1)))
        return std::nullopt;
    // For ".plot.cfg.~000004d2-00000003", the target is "plot.cfg" and the writer is 0x4d2 (1234).
    return Staged_Parts{found.substr(1, found.size() - 1 - suffix), *writer};
}

// The writer's id when `found` is a staged name of the target named `name`.
std::optional<DWORD> WriterOf(std::u16string_view found, std::u16string_view name) {
    const std::optional<Staged_Parts> parts = SplitStagedName(found);
    if (!parts || parts->target_name != name)
        return std::nullopt;
    return parts->writer;
}

// Any failure of the session lookup counts as not running.
bool IsRunning(DWORD process_id) {
    DWORD session = 0;
    return ProcessIdToSessionId(process_id, &session) != FALSE;
}

} // namespace

// StagedName("C:\out\plot.cfg", 1234, 3) gives "C:\out\.plot.cfg.~000004d2-00000003".
std::u16string StagedName(LPCWSTR target, DWORD process_id, DWORD count) {
    const std::u16string_view path(target);
    const std::size_t name = NameStart(path);
    std::u16string staged(path.substr(0, name));
    staged += u'.';
    staged += path.substr(name);
    staged += staged_mark;
    AppendHex(staged, process_id);
    staged += u'-';
    AppendHex(staged, count);
    return staged;
}

bool IsStagedName(std::u16string_view file_name) {
    return SplitStagedName(file_name).has_value();
}

void RemoveLeftoverStagedFiles(LPCWSTR target) {
    const std::u16string_view path(target);
    const std::size_t name_start = NameStart(path);
    const std::u16string_view name = path.substr(name_start);
    const std::u16string folder(path.substr(0, name_start));
    // The wildcard only narrows the search. WriterOf then checks the exact form and that the
    // embedded name equals this target's name.
    const std::u16string pattern = folder + u'.' + std::u16string(name) + u".~*";
    WIN32_FIND_DATAW found;
    const HANDLE search = FindFirstFileW(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    const DWORD self = GetCurrentProcessId();
    do {
        const std::optional<DWORD> writer = WriterOf(found.cFileName, name);
        // Only a file whose attribute word is exactly FILE_ATTRIBUTE_NORMAL is deleted; a folder,
        // or a read-only or hidden file, is left.
        if (writer && (*writer == self || !IsRunning(*writer)) &&
            found.dwFileAttributes == FILE_ATTRIBUTE_NORMAL)
            // A file of this process still being written is open without
            // FILE_SHARE_DELETE: it is not removed.
            DeleteFileW((folder + found.cFileName).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}
