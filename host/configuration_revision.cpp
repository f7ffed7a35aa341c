#include "configuration_revision.h"

#include <algorithm>

namespace plothost {

namespace {

using odrjson::Json;

// The custom item of `key` in a list of items; end when there is none.
Json::const_iterator find_item(const Json& items, const Json& key) {
    return std::find_if(items.begin(), items.end(), [&](const Json& item) {
        return item.is_object() && item.value("key", Json()) == key;
    });
}

// Custom items are matched by key: the file's order stays, an item it lacks
// is added only when its value changed.
Json revised_items(const Json& read, const Json& before, const Json& after) {
    Json items = read;
    for (const Json& item : after) {
        const auto old = find_item(before, item["key"]);
        if (old != before.end() && *old == item)
            continue;
        const auto at = find_item(items, item["key"]);
        if (at == items.end())
            items.push_back(item);
        else
            items[static_cast<std::size_t>(at - items.begin())] = item;
    }
    for (const Json& item : before)
        if (const auto gone = find_item(items, item["key"]);
            gone != items.end() && find_item(after, item["key"]) == after.end())
            items.erase(gone);
    return items;
}

// `read` with every value where `after` differs from `before` taken from
// `after`.
Json revised(const Json& read, const Json& before, const Json& after) {
    if (before == after)
        return read;
    if (!read.is_object() || !before.is_object() || !after.is_object())
        return after;
    Json document = read;
    for (const auto& [name, value] : after.items()) {
        if (before.contains(name) && before[name] == value)
            continue;
        if (!read.contains(name) || !before.contains(name))
            document[name] = value;
        else if (name == "custom" && value.is_array() && read[name].is_array())
            document[name] = revised_items(read[name], before[name], value);
        else
            document[name] = revised(read[name], before[name], value);
    }
    for (const auto& [name, value] : before.items())
        if (!after.contains(name))
            document.erase(name);
    return document;
}

} // namespace

std::string revised_configuration_text(const odrjson::Json& read,
                                       const ZT_Stored_Plotter_Configuration& before,
                                       const ZT_Stored_Plotter_Configuration& after) {
    return odrjson::file_text(revised(read, before.document(), after.document()));
}

} // namespace plothost
