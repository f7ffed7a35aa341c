/*
 * Options are kept in insertion order in a vector searched linearly. set_option overwrites the
 * value of a name already present and otherwise appends it, so each name appears once. find_option
 * matches names exactly against views.
 */
#include "odrin/option_table.h"

#include <algorithm>

void ZT_Option_Table::set_option(const ZT_String& name, std::int32_t value) {
    const auto found = std::find_if(m_options.begin(), m_options.end(),
                                    [&](const auto& option) { return option.first == name; });
    if (found != m_options.end())
        found->second = value;
    else
        m_options.emplace_back(name, value);
}

std::optional<std::int32_t> ZT_Option_Table::find_option(std::u16string_view name) const noexcept {
    for (const auto& [option_name, value] : m_options)
        if (option_name.view() == name)
            return value;
    return std::nullopt;
}
