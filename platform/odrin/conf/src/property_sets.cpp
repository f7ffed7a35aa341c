// Numbered properties and enabled features.
#include "odrin/feature_set.h"
#include "odrin/property_set.h"

#include <algorithm>

// Answers feature queries by a linear search for the exact group and feature pair. Answers
// property queries by index lookups that return the value type's default, such as 0 or false, when
// the index is absent.
bool ZT_Feature_Set::is_feature_enabled(std::int32_t group, std::int32_t feature) const noexcept {
    return std::ranges::find(m_enabled, ZT_Feature_Code{group, feature}) != m_enabled.end();
}

namespace {

template <class Map>
typename Map::mapped_type value_or_default(const Map& map, std::int32_t index) {
    const auto found = map.find(index);
    // Returns by value, so a text result does not alias the stored string.
    return found != map.end() ? found->second : typename Map::mapped_type{};
}

} // namespace

std::int32_t ZT_Property_Set::get_numeric_property(std::int32_t index) const {
    return value_or_default(m_numeric, index);
}

ZT_String ZT_Property_Set::get_text_property(std::int32_t index) const {
    return value_or_default(m_text, index);
}

bool ZT_Property_Set::get_boolean_property(std::int32_t index) const {
    return value_or_default(m_boolean, index);
}
