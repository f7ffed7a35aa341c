#include "configuration_changes.h"

#include "dialog_report.h"

#include "win32/utf8.h"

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
    return value ? std::to_string(*value) : "(none)";
}

std::string text_of(const ZT_Media_Bounds& bounds) {
    char text[128];
    std::snprintf(text, sizeof text, "[%g, %g, %g, %g]", bounds.x_min, bounds.x_max, bounds.y_min,
                  bounds.y_max);
    return text;
}

std::string text_of(const ZT_Resolution& resolution) {
    return std::to_string(static_cast<int>(resolution.horizontal)) + "x" +
           std::to_string(static_cast<int>(resolution.vertical));
}

std::string text_of(const ZT_Stored_Custom_Value& value) {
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
    if (!(before == after))
        lines.push_back(std::string(name) + ": " + text_of(before) + " -> " + text_of(after));
}

std::string custom_text(const ZT_Stored_Custom_Value* value) {
    return value ? text_of(*value) : "(none)";
}

void compare_custom(std::vector<std::string>& lines, const Stored& before, const Stored& after) {
    const auto line = [&](const ZT_String& key) {
        const ZT_Stored_Custom_Value* old_value = before.find_custom_value(key);
        const ZT_Stored_Custom_Value* new_value = after.find_custom_value(key);
        if (old_value && new_value && *old_value == *new_value)
            return;
        lines.push_back(win32::utf16_to_utf8(key.view()) + ": " + custom_text(old_value) + " -> " +
                        custom_text(new_value));
    };
    for (const ZT_Stored_Custom_Value& value : after.custom_values)
        line(value.key);
    for (const ZT_Stored_Custom_Value& value : before.custom_values)
        if (!after.find_custom_value(value.key))
            line(value.key);
}

} // namespace

std::vector<std::string> configuration_changes(const Stored& before, const Stored& after) {
    std::vector<std::string> lines;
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
    compare_custom(lines, before, after);
    return lines;
}

} // namespace plothost
