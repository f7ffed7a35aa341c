/*
 * Implements the description-file loader. Load checks the definition and policy, finds the .DRC
 * file from the driver path and language, loads it into an MD_Object, and reads the media, mode
 * and custom sections into a Description. The sections are installed under the policy only after
 * all three are read. The configuration, if there is one, is then completed from the resulting
 * capabilities. ZT_Exception and bad_alloc failures inside are reported to the error handler, and
 * Load returns false.
 */
#include "odrtools/drc_caps_loader.h"

#include "default_configuration.h"
#include "description_reader.h"
#include "description_sections.h"
#include "loader_error.h"
#include "odrtools/description_path.h"

#include "odrmdl/md_errors.h"
#include "odrmdl/md_object.h"

#include "ocreg/language.h"
#include "odrin/exception.h"

#include <new>

namespace {

// What a description file offers, read whole before anything is installed.
struct Description {
    ZT_Media_Capabilities media;
    ZT_ResColorMem_Capabilities modes;
    ZT_Custom_Capabilities custom;
};

ZT_String description_file(const ZT_Plotter_Definition& definition) {
    const ZT_Smart_Pointer<ZT_Meta_Capabilities> meta = definition.get_meta_capabilities();
    // Missing meta capabilities and an unusable driver path both fail as argument errors.
    if (!meta)
        odrtools::fail_loader(md_error_argument, u"the definition has no meta capabilities");
    const ZT_String path = md_description_file_path(meta->get_driver_path(), GetLanguage());
    if (path.is_empty())
        odrtools::fail_loader(md_error_argument, u"the definition has no driver path");
    return path;
}

void read_description(const MD_Object& model, const ZT_String& file, Description& description) {
    const odrtools::Description_Reader reader(model, file);
    odrtools::read_media_capabilities(reader, description.media);
    odrtools::read_res_color_mem_capabilities(reader, description.modes);
    odrtools::read_custom_capabilities(reader, description.custom);
}

bool lacks(const ZT_Smart_Pointer<ZT_Media_Capabilities>& media) {
    // Media counts as lacking only when its sources, sizes and descriptions are all empty.
    return !media || (media->get_media_sources().empty() && media->get_media_sizes().empty() &&
                      media->get_media_descriptions().empty());
}
bool lacks(const ZT_Smart_Pointer<ZT_ResColorMem_Capabilities>& modes) {
    return !modes || modes->get_entries().empty();
}
bool lacks(const ZT_Smart_Pointer<ZT_Custom_Capabilities>& custom) {
    return !custom || custom->get_items().empty();
}

void install(ZT_Plotter_Capabilities& capabilities, const Description& description,
             ZT_Caps_Loader::Load_Policy policy) {
    const bool replace = policy == ZT_Caps_Loader::Replace_All;
    // Each part is decided separately, so Keep_Existing can fill the modes while keeping the
    // media.
    if (replace || lacks(capabilities.get_media_capabilities()))
        capabilities.set_media_capabilities(&description.media);
    if (replace || lacks(capabilities.get_res_color_mem_capabilities()))
        capabilities.set_res_color_mem_capabilities(&description.modes);
    if (replace || lacks(capabilities.get_custom_capabilities()))
        capabilities.set_custom_capabilities(&description.custom);
}

} // namespace

MD_DRC_Caps_Loader::MD_DRC_Caps_Loader() noexcept = default;

MD_DRC_Caps_Loader::MD_DRC_Caps_Loader(ZT_Smart_Pointer<ZT_Error_Handler> error_handler) noexcept
    : ZT_Caps_Loader(std::move(error_handler)) {}

MD_DRC_Caps_Loader::~MD_DRC_Caps_Loader() = default;

bool MD_DRC_Caps_Loader::Load(ZT_Smart_Pointer<ZT_Plotter_Definition> definition,
                              Load_Policy policy) {
    const ZT_Smart_Pointer<ZT_Error_Handler> handler = get_error_handler();
    try {
        if (!definition)
            odrtools::fail_loader(md_error_argument, u"no plotter definition");
        // Policies other than the two known ones are refused before anything is read.
        if (policy != Replace_All && policy != Keep_Existing)
            odrtools::fail_loader(md_error_argument, u"unknown load policy");
        const ZT_Smart_Pointer<ZT_Plotter_Capabilities> capabilities =
            definition->get_plotter_capabilities();
        if (!capabilities)
            odrtools::fail_loader(md_error_argument, u"the definition has no plotter capabilities");
        const ZT_String file = description_file(*definition);

        MD_Object model(handler);
        try {
            // A load failure returns here, so the outer handlers do not report it again.
            model.load(file.c_str(), md_file_type_description, u"\\");
        } catch (const ZT_Exception&) {
            return false; // the reader has reported it
        }
        Description description;
        // Reading throws on damage before install runs, so a damaged file changes nothing.
        read_description(model, file, description);

        install(*capabilities, description, policy);
        // Completion uses the installed capabilities, which under Keep_Existing may be the ones
        // the definition already had.
        if (const ZT_Smart_Pointer<ZT_Plotter_Configuration> configuration =
                definition->get_plotter_configuration())
            odrtools::complete_configuration(*configuration, *capabilities);
        return true;
    } catch (const ZT_Exception& error) {
        zd_report_error(handler, error);
    } catch (const std::bad_alloc&) {
        zd_report_error(handler, odrtools::loader_error(md_error_memory, u"description"));
    }
    return false;
}
