// Lists of plain entries kept by name: adding a name already present
// replaces that entry in place.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

namespace odrin::conf {

template <class Entry, class Name>
const Entry* find_named(const std::vector<Entry>& entries, Name name_of,
                        std::u16string_view name) noexcept {
    const auto found = std::ranges::find_if(
        entries, [&](const Entry& entry) { return name_of(entry).view() == name; });
    return found != entries.end() ? &*found : nullptr;
}

template <class Entry, class Name>
void add_named(std::vector<Entry>& entries, Name name_of, const Entry& entry) {
    const auto found = std::ranges::find_if(entries, [&](const Entry& present) {
        return name_of(present).view() == name_of(entry).view();
    });
    if (found != entries.end())
        *found = entry;
    else
        entries.push_back(entry);
}

} // namespace odrin::conf
