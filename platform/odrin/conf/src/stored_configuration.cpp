// Taking a stored configuration from a plotter configuration and applying it.
#include "odrin/stored_configuration.h"

#include "odrin/plotter_configuration.h"

#include "copy_support.h"

#include <algorithm>
#include <memory>

namespace {

// Turns a plotter configuration into a plain stored record and writes such a record back.
// take_from copies the media settings, the resolution-colour-memory selection and every custom
// item that has data, keeping each value with its type. apply_to rebuilds the media and
// resolution-colour-memory parts from the record, then sets the stored custom values on a clone of
// the present custom part. Parts missing at take_from leave the record's defaults.
constexpr const WCHAR* revision = u"$Workfile: stored_configuration $ $Revision: 1 $";
constexpr const WCHAR* apply_name = u"ZT_Stored_Plotter_Configuration::apply_to";

ZT_Stored_Custom_Value stored_value(const ZT_String& key, const ZT_Custom_Data& data) {
    ZT_Stored_Custom_Value value;
    value.key = key;
    value.type = data.get_type();
    // Only the member matching the type is filled; the other two keep the defaults of
    // ZT_Stored_Custom_Value.
    switch (value.type) {
    case ZT_Custom_Data_Type::Long:
        value.long_value = data.get_long_value();
        break;
    case ZT_Custom_Data_Type::Boolean:
        value.boolean_value = data.get_boolean_value();
        break;
    case ZT_Custom_Data_Type::String:
        value.string_value = data.get_string_value();
        break;
    }
    return value;
}

void set_custom_value(ZT_Custom_Configurations& custom, const ZT_Stored_Custom_Value& value) {
    bool set = false;
    switch (value.type) {
    case ZT_Custom_Data_Type::Long:
        set = custom.set_item(value.key, ZT_Std_Long_Custom_Data(value.long_value));
        break;
    case ZT_Custom_Data_Type::Boolean:
        set = custom.set_item(value.key, ZT_Std_Boolean_Custom_Data(value.boolean_value));
        break;
    case ZT_Custom_Data_Type::String:
        set = custom.set_item(value.key, ZT_Std_String_Custom_Data(value.string_value));
        break;
    }
    // Any false set_item result goes to throw_allocation_error with the item key. This includes a
    // type outside the three cases, for which set stays false.
    if (!set)
        odrin::conf::throw_allocation_error(apply_name, value.key.c_str(), revision);
}

} // namespace

const ZT_Stored_Custom_Value*
ZT_Stored_Plotter_Configuration::find_custom_value(const ZT_String& key) const {
    // A linear search that returns the first value with a matching key.
    const auto found =
        std::find_if(custom_values.begin(), custom_values.end(),
                     [&](const ZT_Stored_Custom_Value& value) { return value.key == key; });
    return found == custom_values.end() ? nullptr : &*found;
}

ZT_Stored_Plotter_Configuration
ZT_Stored_Plotter_Configuration::take_from(const ZT_Plotter_Configuration& cfg) {
    ZT_Stored_Plotter_Configuration stored;
    if (const auto media = cfg.get_media_configuration()) {
        stored.media_source = media->get_media_source();
        stored.media_size = media->get_media_size();
        stored.copies = media->get_copies();
        stored.printable_bounds = media->get_printable_bounds();
        // media_option_state stays unset when the media part has no option settings, and apply_to
        // then clears the option settings.
        if (const auto options = media->get_option_settings())
            stored.media_option_state = options->get_state();
    }
    if (const auto rcm = cfg.get_res_color_mem_configuration()) {
        stored.res_color_mem_entry = rcm->get_selected_entry();
        stored.res_color_mem_resolution = rcm->get_selected_resolution();
        stored.res_color_mem_setting = rcm->get_current_setting();
    }
    if (const auto custom = cfg.get_custom_configuration()) {
        for (const auto& item : custom->get_items())
            if (const auto data = item->get_data())
                stored.custom_values.push_back(stored_value(item->get_key(), *data));
    }
    return stored;
}

void ZT_Stored_Plotter_Configuration::apply_to(ZT_Plotter_Configuration& cfg) const {
    // Each part is built aside and then installed, so a failure leaves that
    // part as it was.
    ZT_Media_Configuration media;
    media.set_media_source(media_source);
    media.set_media_size(media_size);
    media.set_copies(copies);
    media.set_printable_bounds(printable_bounds);
    if (media_option_state) {
        const ZT_Media_Option_Settings options(*media_option_state);
        media.set_option_settings(&options);
    } else {
        media.set_option_settings(nullptr);
    }
    cfg.set_media_configuration(&media);

    ZT_ResColorMem_Configuration rcm;
    // The selection is stored unchecked, so one that no longer fits the capabilities remains until
    // get_validated or the validator sees it.
    rcm.set_selection(res_color_mem_entry, res_color_mem_resolution, res_color_mem_setting);
    cfg.set_res_color_mem_configuration(&rcm);

    const auto present = cfg.get_custom_configuration();
    // Starting from a clone keeps custom items that are not in the record; a new empty set is used
    // when the configuration has none.
    std::unique_ptr<ZT_Custom_Configurations> custom(present ? present->clone()
                                                             : new ZT_Custom_Configurations());
    if (!custom)
        odrin::conf::throw_allocation_error(apply_name, u"custom", revision);
    for (const auto& value : custom_values)
        set_custom_value(*custom, value);
    // The custom part is installed only after all values are set, so a throw from set_custom_value
    // leaves it unchanged. By then the media and resolution-colour-memory parts are already
    // replaced.
    cfg.set_custom_configuration(custom.get());
}
