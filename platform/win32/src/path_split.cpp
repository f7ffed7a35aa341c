/*
 * _wsplitpath_s splits a path into drive, folder, file name and extension. Every output buffer is
 * optional, and the result is all or nothing: on any error each given buffer is emptied and errno
 * is set. _wmakepath_s joins the parts and adds ':', '\\' and '.' where they are missing.
 * _wmakepath assumes a buffer of MAX_PATH units.
 */
#include "win32/path.h"

#include "text_buffer.h"

#include <array>
#include <string>
#include <string_view>

namespace {

struct PartBuffer {
    LPWSTR buffer;
    size_t size;
};

bool is_separator(char16_t c) {
    return c == u'\\' || c == u'/';
}

// A part is skipped with a null buffer of size 0; a null buffer with a size,
// or a buffer of size 0, is a caller error.
bool valid(const PartBuffer& part) {
    return (part.buffer == nullptr) == (part.size == 0);
}

// Only buffers that were supplied are emptied, and the code is both stored in errno and returned.
errno_t fail_all(const std::array<PartBuffer, 4>& parts, errno_t code) {
    for (const PartBuffer& part : parts)
        if (part.buffer != nullptr && part.size > 0)
            part.buffer[0] = u'\0';
    errno = code;
    return code;
}

std::u16string_view text_of(LPCWSTR text) {
    return text == nullptr ? std::u16string_view{} : text;
}

} // namespace

extern "C" {

errno_t _wsplitpath_s(LPCWSTR path, LPWSTR drive, size_t drive_size, LPWSTR dir, size_t dir_size,
                      LPWSTR fname, size_t fname_size, LPWSTR ext, size_t ext_size) {
    const std::array<PartBuffer, 4> parts{
        {{drive, drive_size}, {dir, dir_size}, {fname, fname_size}, {ext, ext_size}}};
    for (const PartBuffer& part : parts)
        if (!valid(part))
            return fail_all(parts, EINVAL);
    if (path == nullptr)
        return fail_all(parts, EINVAL);

    std::u16string_view rest(path);
    // A drive is recognised only when the second character is ':'.
    const size_t drive_length = rest.size() >= 2 && rest[1] == u':' ? 2 : 0;
    const std::u16string_view drive_part = rest.substr(0, drive_length);
    rest.remove_prefix(drive_length);

    // name_start ends just after the last separator. "C:\\dir\\file.tar.gz" gives drive "C:",
    // folder "\\dir\\" and name "file.tar.gz".
    size_t name_start = 0;
    for (size_t i = 0; i < rest.size(); ++i)
        if (is_separator(rest[i]))
            name_start = i + 1;
    const std::u16string_view dir_part = rest.substr(0, name_start);
    const std::u16string_view name = rest.substr(name_start);
    // The last dot splits the name: "file.tar.gz" gives "file.tar" and ".gz". With no dot the
    // whole name is the file name. ".bashrc" gives an empty file name and the extension ".bashrc".
    const size_t dot = name.rfind(u'.');
    const std::u16string_view fname_part = name.substr(0, dot);
    const std::u16string_view ext_part =
        dot == std::u16string_view::npos ? std::u16string_view{} : name.substr(dot);

    const std::array<std::u16string_view, 4> texts{drive_part, dir_part, fname_part, ext_part};
    // All sizes are checked before anything is copied, so no buffer is left partly written. Each
    // part needs one extra unit for its terminator.
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].buffer != nullptr && texts[i].size() >= parts[i].size)
            return fail_all(parts, ERANGE);
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].buffer != nullptr)
            win32::copy_terminated(texts[i], parts[i].buffer, parts[i].size);
    return 0;
}

errno_t _wmakepath_s(LPWSTR path, size_t size, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname,
                     LPCWSTR ext) {
    if (path == nullptr || size == 0) {
        errno = EINVAL;
        return EINVAL;
    }
    std::u16string composed;
    if (const std::u16string_view drive_part = text_of(drive); !drive_part.empty()) {
        // Only the first character of the drive is used, followed by ':'.
        composed += drive_part.front();
        composed += u':';
    }
    if (const std::u16string_view dir_part = text_of(dir); !dir_part.empty()) {
        composed += dir_part;
        // A separator is added if the folder does not end with one, and a dot is added before a
        // bare extension. Drive "C", folder "tmp", name "a" and extension "txt" give
        // "C:tmp\\a.txt".
        if (!is_separator(dir_part.back()))
            composed += u'\\';
    }
    composed += text_of(fname);
    if (const std::u16string_view ext_part = text_of(ext); !ext_part.empty()) {
        if (ext_part.front() != u'.')
            composed += u'.';
        composed += ext_part;
    }
    // If the result is too long, the buffer is emptied and ERANGE is set.
    if (!win32::copy_terminated(composed, path, size)) {
        path[0] = u'\0';
        errno = ERANGE;
        return ERANGE;
    }
    return 0;
}

errno_t _wmakepath(LPWSTR path, LPCWSTR drive, LPCWSTR dir, LPCWSTR fname, LPCWSTR ext) {
    // The caller's buffer is assumed to hold MAX_PATH units.
    return _wmakepath_s(path, MAX_PATH, drive, dir, fname, ext);
}
}
