/*
 * Turns two stored plotter configurations into readable change lines. configuration_changes
 * compares the fixed media and resolution-colour-memory fields one at a time through compare,
 * which formats both sides with the matching text_of overload, and then hands the custom items to
 * compare_custom. changed_items gathers the custom keys whose values differ. move_of looks for the
 * single list move that explains an item's new number. compare_custom then writes each line, with
 * hexadecimal colours and the entry's text when such a move is found.
 */
#include "configuration_changes.h"

#include "dialog_report.h"

#include "win32/utf8.h"

#include <algorithm>
#include <cstdio>

namespace plothost {

namespace {

using Stored = ZT_Stored_Plotter_Configuration;

std::string text_of(const ZT_String& text) {
    return quoted_text(text.view());
}

std::string text_of(std::int32_t value) {
    return std::to_string(value);
}

std::string text_of(const std::optional<std::int32_t>& value) {
    // An empty optional prints as "(none)", so a value that appears reads "(none) -> 3".
    return value ? std::to_string(*value) : "(none)";
}

std::string text_of(const ZT_Media_Bounds& bounds) {
    char text[128];
    // %g drops needless zeros, so bounds of 0, 210.5, 0, 297 print as [0, 210.5, 0, 297].
    std::snprintf(text, sizeof text, "[%g, %g, %g, %g]", bounds.x_min, bounds.x_max, bounds.y_min,
                  bounds.y_max);
    return text;
}

std::string text_of(const ZT_Resolution& resolution) {
    // Both axes are cast to int before printing, giving text such as 360x720.
    return std::to_string(static_cast<int>(resolution.horizontal)) + "x" +
           std::to_string(static_cast<int>(resolution.vertical));
}

std::string text_of(const ZT_Stored_Custom_Value& value) {
    // Long and Boolean print their own member; String, and any type the switch does not list, fall
    // through to string_value.
    switch (value.type) {
    case ZT_Custom_Data_Type::Long:
        return std::to_string(value.long_value);
    case ZT_Custom_Data_Type::Boolean:
        return value.boolean_value ? "true" : "false";
    case ZT_Custom_Data_Type::String:
        break;
    }
    return text_of(value.string_value);
}

template <class Value>
void compare(std::vector<std::string>& lines, const char* name, const Value& before,
             const Value& after) {
    // Written as !(==) so a value type needs only operator==; equal values add no line.
    if (!(before == after))
        lines.push_back(std::string(name) + ": " + text_of(before) + " -> " + text_of(after));
}

std::string custom_text(const ZT_Stored_Custom_Value* value) {
    return value ? text_of(*value) : "(none)";
}

std::string colour_text(std::int64_t value) {
    char text[32];
    // Prints at least six upper-case hex digits, zero-padded, so 255 prints as 0x0000FF; a wider
    // value keeps all its digits.
    std::snprintf(text, sizeof text, "0x%06llX", static_cast<unsigned long long>(value));
    return text;
}

bool moved_as(const List_Move& move, const ZT_Stored_Custom_Value* old_value,
              const ZT_Stored_Custom_Value& new_value) {
    // A move explains a change only when both sides are Long items and its from and to equal the
    // old and new numbers; an added item, whose old_value is null, never matches.
    return old_value && old_value->type == ZT_Custom_Data_Type::Long &&
           new_value.type == ZT_Custom_Data_Type::Long && move.from == old_value->long_value &&
           move.to == new_value.long_value;
}

// The custom items whose value changed, in the order of the lines.
struct Changed_Item {
    ZT_String key;
    const ZT_Stored_Custom_Value* old_value;
    const ZT_Stored_Custom_Value* new_value;
};

std::vector<Changed_Item> changed_items(const Stored& before, const Stored& after) {
    std::vector<Changed_Item> items;
    const auto add = [&](const ZT_String& key) {
        const ZT_Stored_Custom_Value* old_value = before.find_custom_value(key);
        const ZT_Stored_Custom_Value* new_value = after.find_custom_value(key);
        // Kept when either side lacks the key or the values differ; null marks the side that lacks
        // it.
        if (!(old_value && new_value && *old_value == *new_value))
            items.push_back({key, old_value, new_value});
    };
    // Keys of after come first, in its order; keys that only before holds follow, so removed items
    // end the list.
    for (const ZT_Stored_Custom_Value& value : after.custom_values)
        add(value.key);
    for (const ZT_Stored_Custom_Value& value : before.custom_values)
        if (!after.find_custom_value(value.key))
            add(value.key);
    return items;
}

// The one list move that gave the item its value, when no other item's
// change matches it too; null otherwise.
const List_Move* move_of(const Changed_Item& item, const std::vector<Changed_Item>& items,
                         const std::vector<List_Move>& moves) {
    // A removed item has no new number for a move to explain.
    if (!item.new_value)
        return nullptr;
    const List_Move* found = nullptr;
    for (const List_Move& move : moves) {
        if (!moved_as(move, item.old_value, *item.new_value))
            continue;
        // Two moves that match the same change make it ambiguous, so neither is named.
        if (found)
            return nullptr;
        found = &move;
    }
    const auto matching = [&](const Changed_Item& other) {
        return other.new_value && moved_as(*found, other.old_value, *other.new_value);
    };
    // The count includes the item itself, so 1 means no other changed item fits the same move: two
    // items that both go 0 -> 2 under one such move both get no entry text. The && keeps matching
    // from running when found is null.
    return found && std::count_if(items.begin(), items.end(), matching) == 1 ? found : nullptr;
}

void compare_custom(std::vector<std::string>& lines, const Stored& before, const Stored& after,
                    const std::vector<List_Move>& moves) {
    const std::vector<Changed_Item> items = changed_items(before, after);
    for (const Changed_Item& item : items) {
        const List_Move* move = move_of(item, items, moves);
        // Keys are UTF-16 in the configuration and are converted for printing.
        std::string line = win32::utf16_to_utf8(item.key.view()) + ": ";
        // For a move made by data, the move's own numbers are shown as colours instead of the
        // stored values.
        if (move && move->by_data)
            line += colour_text(move->from) + " -> " + colour_text(move->to);
        else
            line += custom_text(item.old_value) + " -> " + custom_text(item.new_value);
        if (move)
            line += " (" + move->text + ")";
        lines.push_back(line);
    }
}

} // namespace

std::vector<std::string> configuration_changes(const Stored& before, const Stored& after,
                                               const std::vector<List_Move>& moves) {
    std::vector<std::string> lines;
    // The fixed fields always come in this order, before any custom item.
    compare(lines, "media source", before.media_source, after.media_source);
    compare(lines, "media size", before.media_size, after.media_size);
    compare(lines, "copies", before.copies, after.copies);
    compare(lines, "printable bounds", before.printable_bounds, after.printable_bounds);
    compare(lines, "media option state", before.media_option_state, after.media_option_state);
    compare(lines, "resolution-colour-memory entry", before.res_color_mem_entry,
            after.res_color_mem_entry);
    compare(lines, "resolution", before.res_color_mem_resolution, after.res_color_mem_resolution);
    compare(lines, "colour value", before.res_color_mem_setting.color_value,
            after.res_color_mem_setting.color_value);
    compare(lines, "dpi", before.res_color_mem_setting.resolution,
            after.res_color_mem_setting.resolution);
    compare_custom(lines, before, after, moves);
    return lines;
}

} // namespace plothost
