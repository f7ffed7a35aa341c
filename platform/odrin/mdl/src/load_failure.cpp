/*
 * Builds the detail texts of a failed model load. place_of gives the line and column of a byte
 * offset, parser_reason takes the explanation out of a JSON parser message, and damage_text joins
 * the two in UTF-16. The file-and-message joiner md_failure_detail is defined here too.
 */
#include "load_failure.h"

#include "odrmdl/md_errors.h"

#include "odrin/exception.h"

#include "host_path.h"

#include <algorithm>

namespace odrmdl {

Text_Place place_of(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line =
        1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    const std::size_t line_start = before.rfind('\n');
    const std::size_t column =
        line_start == std::string_view::npos ? offset + 1 : offset - line_start;
    return {line, column};
}

std::string parser_reason(std::string_view message) {
    // "[json.exception.parse_error.101] parse error at line 1, column 2: <reason>"
    const std::size_t tag_end = message.find("] ");
    if (tag_end != std::string_view::npos)
        message.remove_prefix(tag_end + 2);
    const std::size_t reason = message.find(": ");
    if (reason != std::string_view::npos)
        message.remove_prefix(reason + 2);
    return std::string(message);
}

std::u16string damage_text(Text_Place place, std::string_view reason) {
    // The reason is UTF-8 and is converted together with the rest of the text.
    return win32::utf8_to_utf16("line " + std::to_string(place.line) + ", column " +
                                std::to_string(place.column) + ": " + std::string(reason));
}

} // namespace odrmdl

std::u16string md_failure_detail(std::u16string_view file, std::u16string_view what) {
    constexpr std::size_t capacity = ZT_Exception::detail_capacity - 1;
    constexpr std::u16string_view joint = u": ";
    constexpr std::u16string_view ellipsis = u"...";
    // Example with a capacity of 20, a file of 30 units and what of 8: fixed is 10 and room is 7,
    // so the result is "...", the file's last 7 units, ": " and what, 20 units in all. When room
    // is 0, the final substr drops the end of what.
    const std::size_t fixed = joint.size() + what.size();
    if (file.size() + fixed > capacity) {
        const std::size_t room =
            capacity > fixed + ellipsis.size() ? capacity - fixed - ellipsis.size() : 0;
        std::u16string kept(ellipsis);
        kept += file.substr(file.size() - std::min(room, file.size()));
        return (kept + std::u16string(joint) + std::u16string(what)).substr(0, capacity);
    }
    return std::u16string(file) + std::u16string(joint) + std::u16string(what);
}
