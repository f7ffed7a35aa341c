#include "odrmdl/md_errors.h"

#include "odrin/exception.h"

#include <algorithm>

std::u16string md_failure_detail(std::u16string_view file, std::u16string_view what) {
    constexpr std::size_t capacity = ZT_Exception::detail_capacity - 1;
    constexpr std::u16string_view joint = u": ";
    constexpr std::u16string_view ellipsis = u"...";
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
