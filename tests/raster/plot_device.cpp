/*
 * Builds, in code, a whole plotter definition for the raster tests from one Plot_Setup. The
 * capabilities get one media source, one description, one size and one resolution-colour-memory
 * mode. The configuration selects that same source, size and mode and carries the setup's custom
 * items. The description name and the mode entry are shared by both halves, so what the
 * configuration chooses is what the capabilities list. create_device makes the device through the
 * framework's factory. use_built_resource_library points the application object at the built
 * resource library, loading it only on the first call.
 */
#include "plot_device.h"

#include "mfcdll1_app.h"

#include "odrin/media_capabilities.h"
#include "odrin/res_color_mem_configuration.h"

#include <filesystem>
#include <stdexcept>

namespace {

// The size names its description by this string, so the description and the size must both use it.
constexpr char16_t media_description_name[] = u"Sheets";
constexpr char16_t mode_key[] = u"Mode";

// Returns a new-allocated object; the caller owns it.
ZT_Media_Capabilities* make_media_capabilities(const Plot_Setup& setup) {
    auto* media = new ZT_Media_Capabilities();
    media->add_media_source(ZT_String(setup.media_source));
    media->add_media_description({ZT_String(media_description_name), setup.media_in_mm});
    media->add_media_size(
        {ZT_String(setup.media_size), ZT_String(media_description_name), setup.printable_bounds});
    return media;
}

ZT_Custom_Configurations* make_custom_items(const Plot_Setup& setup) {
    auto* items = new ZT_Custom_Configurations();
    for (const Custom_Item& item : setup.items) {
        // An int32 value becomes a long item; otherwise the value is the variant's only other
        // alternative, bool.
        if (const auto* number = std::get_if<std::int32_t>(&item.value))
            items->set_item(ZT_String(item.key), ZT_Std_Long_Custom_Data(*number));
        else
            items->set_item(ZT_String(item.key),
                            ZT_Std_Boolean_Custom_Data(std::get<bool>(item.value)));
    }
    return items;
}

} // namespace

Definition_Holder make_plot_definition(const Plot_Setup& setup) {
    Definition_Holder definition(new ZT_Std_Plotter_Definition());

    // A single mode entry whose resolution list holds only setup.resolution; the configuration
    // below selects from this same entry.
    const ZT_ResColorMem_Entry entry{
        ZT_String(mode_key), setup.color_system, setup.color_value, {setup.resolution}};
    auto* capabilities = new ZT_Std_Plotter_Capabilities();
    // media, modes, media_settings, mode, items and shoebox live only until this function returns.
    // capabilities, configuration and the meta capabilities are new objects handed to the
    // definition.
    const std::unique_ptr<ZT_Media_Capabilities> media(make_media_capabilities(setup));
    capabilities->set_media_capabilities(media.get());
    ZT_ResColorMem_Capabilities modes;
    modes.add_entry(entry);
    capabilities->set_res_color_mem_capabilities(&modes);

    auto* configuration = new ZT_Std_Plotter_Configuration();
    ZT_Media_Configuration media_settings;
    media_settings.set_media_source(ZT_String(setup.media_source));
    media_settings.set_media_size(ZT_String(setup.media_size));
    media_settings.set_copies(setup.copies);
    media_settings.set_printable_bounds(setup.printable_bounds);
    configuration->set_media_configuration(&media_settings);
    ZT_ResColorMem_Configuration mode;
    // If select fails with argument 0, the test stops here rather than running on a definition
    // without a chosen mode.
    if (!mode.select(entry, 0))
        throw std::logic_error("the mode's resolution cannot be selected");
    configuration->set_res_color_mem_configuration(&mode);
    const std::unique_ptr<ZT_Custom_Configurations> items(make_custom_items(setup));
    configuration->set_custom_configuration(items.get());

    definition->set_meta_capabilities(new ZT_Meta_Capabilities());
    definition->set_plotter_capabilities(capabilities);
    definition->set_plotter_configuration(configuration);
    ZT_Shoebox shoebox;
    definition->set_shoebox(&shoebox);
    return definition;
}

ZT_Custom_Configurations& custom_items_of(ZT_Plotter_Definition& definition) {
    return *definition.get_plotter_configuration()->get_custom_configuration();
}

Device_Holder create_device() {
    // The factory returns a base pointer, and the cast takes it as a RASTER_Driver; Device_Deleter
    // later deletes it through ZT_Plotter_Device_Data.
    return Device_Holder(static_cast<RASTER_Driver*>(ZD_Create_Plotter_Device()));
}

void use_built_resource_library() {
    // A function-local static, so the library is loaded once however often this runs; later calls
    // only store the same handle again.
    static const HINSTANCE library = [] {
        const std::filesystem::path path =
            std::filesystem::path(VELKO_OUT_DIR) / "drivers" / "en" / (VELKO_DRIVER_NAME "Res.dll");
        const std::string text = path.string();
        // Each char of the path is widened on its own into a char16_t.
        return LoadLibraryW(std::u16string(text.begin(), text.end()).c_str());
    }();
    static_cast<CMfcdll1App*>(AfxGetApp())->m_resource_dll = library;
}
