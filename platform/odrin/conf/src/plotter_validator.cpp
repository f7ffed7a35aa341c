// Checking a configuration against the capabilities.
#include "odrin/plotter_validator.h"

#include "odrin/plotter_capabilities.h"
#include "odrin/plotter_configuration.h"

namespace {

// Checks a configuration against capabilities, stops at the first mismatch and describes it in
// problem when problem is not null. Media is checked only when both sides have it. The source must
// be offered unless no sources are listed, and the size must be listed. The
// resolution-colour-memory selection must name an existing entry and an index within that entry's
// resolutions. A part missing on either side skips its check.
bool refuse(ZT_String* problem, std::u16string_view what, const ZT_String& value,
            std::u16string_view expected) {
    // For example, size X gives: media size "X": expected a size of the media capabilities.
    if (problem)
        *problem = ZT_String(what) + u" \"" + value.view() + u"\": expected " + expected;
    return false;
}

} // namespace

ZT_Plotter_Validator::~ZT_Plotter_Validator() = default;

bool ZT_Plotter_Validator::validate(const ZT_Plotter_Capabilities& caps,
                                    const ZT_Plotter_Configuration& cfg, ZT_String* problem) const {
    const auto media_caps = caps.get_media_capabilities();
    const auto media = cfg.get_media_configuration();
    if (media_caps && media) {
        if (!media_caps->get_media_sources().empty() &&
            !media_caps->offers_media_source(media->get_media_source()))
            return refuse(problem, u"media source", media->get_media_source(),
                          u"a source of the media capabilities");
        // Unlike the source check, an empty size list refuses every size.
        if (!media_caps->find_media_size(media->get_media_size()))
            return refuse(problem, u"media size", media->get_media_size(),
                          u"a size of the media capabilities");
    }
    const auto rcm_caps = caps.get_res_color_mem_capabilities();
    const auto rcm = cfg.get_res_color_mem_configuration();
    if (rcm_caps && rcm) {
        const ZT_ResColorMem_Entry* entry = rcm_caps->find_entry(rcm->get_selected_entry());
        if (!entry)
            return refuse(problem, u"resolution-colour-memory entry", rcm->get_selected_entry(),
                          u"an entry of the capabilities");
        if (!entry->get_resolution(rcm->get_selected_resolution()))
            return refuse(problem, u"resolution of entry", rcm->get_selected_entry(),
                          u"an index below the entry's resolution count");
    }
    return true;
}
