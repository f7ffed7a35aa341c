/*
 * Fills in what a plotter configuration lacks from its capabilities, one part at a time: custom
 * items, then media, then mode. Each part is cloned, or made new when absent, then changed and set
 * back on the configuration, so the old part object is never edited in place. Allocation failures
 * throw a memory error through fail_loader.
 */
#include "default_configuration.h"

#include "loader_error.h"

namespace odrtools {

namespace {

// A copy of `part` (a new one when there is none) to change and hand back.
template <class Part> ZT_Smart_Pointer<Part> editable(const ZT_Smart_Pointer<Part>& part) {
    ZT_Smart_Pointer<Part> copy(part ? part->clone() : new Part());
    if (!copy)
        fail_loader(md_error_memory, u"plotter configuration");
    return copy;
}

// Items without a default, or with a String default, are never copied into the configuration.
bool configurable(const ZT_Custom_Caps_Item& item) {
    const ZT_Smart_Pointer<ZT_Custom_Data> value = item.get_default_data();
    return value && value->get_type() != ZT_Custom_Data_Type::String;
}

void complete_custom_items(ZT_Plotter_Configuration& configuration,
                           const ZT_Custom_Capabilities& offered) {
    const ZT_Smart_Pointer<ZT_Custom_Configurations> items =
        editable(configuration.get_custom_configuration());
    for (const ZT_Smart_Pointer<ZT_Custom_Caps_Item>& item : offered.get_items()) {
        // A key that is already configured keeps its value.
        if (!configurable(*item) || items->find_item(item->get_key()))
            continue;
        if (!items->set_item(item->get_key(), *item->get_default_data()))
            fail_loader(md_error_memory, u"custom configuration");
    }
    // The items are set back even when none was added.
    configuration.set_custom_configuration(items.get());
}

void complete_media(ZT_Plotter_Configuration& configuration, const ZT_Media_Capabilities& media) {
    const ZT_Smart_Pointer<ZT_Media_Configuration> current =
        configuration.get_media_configuration();
    // Nothing changes when a size is already chosen or no sizes are offered.
    if ((current && !current->get_media_size().is_empty()) || media.get_media_sizes().empty())
        return;
    const ZT_Smart_Pointer<ZT_Media_Configuration> settings = editable(current);
    // When no sources are offered, the source in the cloned configuration stays.
    if (!media.get_media_sources().empty())
        settings->set_media_source(media.get_media_sources().front());
    const ZT_Media_Size& size = media.get_media_sizes().front();
    settings->set_media_size(size.name);
    settings->set_printable_bounds(size.printable_bounds);
    configuration.set_media_configuration(settings.get());
}

void complete_mode(ZT_Plotter_Configuration& configuration,
                   const ZT_ResColorMem_Capabilities& modes) {
    const ZT_Smart_Pointer<ZT_ResColorMem_Configuration> current =
        configuration.get_res_color_mem_configuration();
    if ((current && !current->get_selected_entry().is_empty()) || modes.get_entries().empty())
        return;
    const ZT_Smart_Pointer<ZT_ResColorMem_Configuration> settings = editable(current);
    // Selects the first entry at resolution index 0, and installs it only when the selection is
    // accepted.
    if (settings->select(modes.get_entries().front(), 0))
        configuration.set_res_color_mem_configuration(settings.get());
}

} // namespace

void complete_configuration(ZT_Plotter_Configuration& configuration,
                            const ZT_Plotter_Capabilities& capabilities) {
    if (const auto custom = capabilities.get_custom_capabilities())
        complete_custom_items(configuration, *custom);
    if (const auto media = capabilities.get_media_capabilities())
        complete_media(configuration, *media);
    if (const auto modes = capabilities.get_res_color_mem_capabilities())
        complete_mode(configuration, *modes);
}

} // namespace odrtools
