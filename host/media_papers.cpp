/*
 * Finds the paper a media size is printed on. For each media source of the driver, a one-page
 * description with that size is planned, and the first plan whose paper matches the size gives the
 * answer.
 */
#include "media_papers.h"

#include "page_plan.h"
#include "plot_description.h"

namespace plothost {

std::optional<Media_Paper>
paper_for_media_size(Driver_Session& session, const std::u16string& size,
                     const ZT_Stored_Plotter_Configuration& configuration) {
    const ZT_Smart_Pointer<ZT_Media_Capabilities> media =
        session.capabilities().get_media_capabilities();
    // A driver without media capabilities gives no paper for any size.
    if (!media)
        return std::nullopt;
    for (const ZT_String& source : media->get_media_sources()) {
        Plot_Description description;
        Page page;
        page.place = "/pages/0";
        page.media_source = std::u16string(source.view());
        page.media_size = size;
        description.pages.push_back(page);
        // A description or framework error from planning only rules out this source, and the
        // search goes on with the next one.
        try {
            const Page_Plan plan = plan_pages(description, session, configuration).front();
            // A plan with no paper, or with a paper whose size does not match, passes on to the
            // next source.
            if (plan.paper && !size_mismatch(plan, *plan.paper))
                return Media_Paper{page.media_source.value(), *plan.paper};
        } catch (const Description_Error&) {
        } catch (const ZT_Exception&) {
            // Not a paper of this source.
        }
    }
    return std::nullopt;
}

} // namespace plothost
