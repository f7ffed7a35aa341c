// Any bytes as the stored plotter configuration that configure edits. The
// host's reader either gives the configuration or an input error; the text
// written back after an edit must read as the edited values, with every
// item in it as the edit left it.
#include "configuration_file.h"
#include "configuration_revision.h"
#include "json_input.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// An edit of every kind: a value changed, an item dropped, one added, and
// a bound and the dpi moved.
ZT_Stored_Plotter_Configuration edited(ZT_Stored_Plotter_Configuration values) {
    if (!values.custom_values.empty()) {
        ZT_Stored_Custom_Value& first = values.custom_values.front();
        if (first.type == ZT_Custom_Data_Type::Long)
            first.long_value ^= 1;
        else if (first.type == ZT_Custom_Data_Type::Boolean)
            first.boolean_value = !first.boolean_value;
        else
            first.string_value = first.string_value + u"!";
        values.custom_values.pop_back();
    }
    const ZT_String added(u"Fuzz_Added");
    if (!values.find_custom_value(added))
        values.custom_values.push_back({added, ZT_Custom_Data_Type::Long, 7, false, {}});
    values.printable_bounds.x_min += 0.5f;
    values.res_color_mem_setting.resolution.vertical = 720;
    return values;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    plothost::Configuration_File file;
    try {
        file = plothost::parse_configuration(text);
    } catch (const plothost::Input_Error&) {
        return 0;
    }
    const ZT_Stored_Plotter_Configuration after = edited(file.values);
    const ZT_Stored_Plotter_Configuration reread =
        plothost::parse_configuration(
            plothost::revised_configuration_text(file.document, file.values, after))
            .values;
    ZT_Stored_Plotter_Configuration expected = after;
    expected.custom_values = reread.custom_values;
    if (!(reread == expected))
        __builtin_trap();
    for (const ZT_Stored_Custom_Value& value : reread.custom_values) {
        const ZT_Stored_Custom_Value* wanted = after.find_custom_value(value.key);
        if (wanted == nullptr || !(*wanted == value))
            __builtin_trap();
    }
    return 0;
}
