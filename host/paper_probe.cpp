#include "paper_probe.h"

#include "noting_sink.h"
#include "page_drawing.h"
#include "page_picture.h"

#include "imgo/hollow_images.h"
#include "odrin/document_info.h"
#include "odrin/std_abort_progress.h"

namespace plothost {

namespace {

// End_picture polls for a cancel before it opens the output and then at
// every row: the second poll is the page's first row.
constexpr std::int64_t first_row_poll = 2;

class Discarding_Sink final : public Noting_Sink {
  public:
    using Noting_Sink::Noting_Sink;

  private:
    std::int32_t put(const void*, std::int32_t count) noexcept override { return count; }
};

// While it lives, every sink opened keeps only the start of its bytes.
class Start_Keeper final : public ZT_Sink_Provider {
  public:
    Start_Keeper() : m_previous(zd_sink_provider()) {
        m_start.reserve(pwg_stream_start_bytes);
        zd_set_sink_provider(this);
    }
    ~Start_Keeper() override { zd_set_sink_provider(&m_previous); }
    Start_Keeper(const Start_Keeper&) = delete;
    Start_Keeper& operator=(const Start_Keeper&) = delete;

    std::unique_ptr<ZT_Byte_Sink> open_sink(const ZT_String&, bool) override {
        return std::make_unique<Discarding_Sink>(m_start);
    }

    // The start of what the page's output received; cleared for the next.
    std::string take_start() {
        std::string start = m_start;
        m_start.clear();
        return start;
    }

  private:
    ZT_Sink_Provider& m_previous;
    std::string m_start;
};

// The page with one dot in its bottom-left corner: a page without any
// drawing sends nothing to its output.
Page dot_page(const Page& page, const Page_Plan& plan) {
    Page probe = page;
    probe.units = Units::device;
    probe.primitives = {
        Dots{Color{0xFFFFFFFFu, {}}, {Point{0.0, static_cast<double>(plan.sent.bottom)}}}};
    return probe;
}

} // namespace

std::vector<std::optional<Page_Paper>> probe_papers(Driver_Session& session,
                                                    const Plot_Description& description,
                                                    const std::vector<Page_Plan>& plans) {
    const Device_Holder device = session.create_device();
    if (!device)
        throw Host_Error("the driver could not create its device");
    device->set_error_handler(session.error_handler());
    Start_Keeper keeper;
    // The headers need the page image's size, not its pixels.
    const Imgo::HollowImages hollow;
    // A name with a file part: the page goes to one file, without copies.
    const Page_Output output{ZT_String(u"paper-probe.pwg"), ZT_String(), std::string()};
    std::vector<std::optional<Page_Paper>> papers;
    for (std::size_t i = 0; i < plans.size(); ++i) {
        const ZT_Smart_Pointer<ZT_Std_Abort_Progress> abort(new ZT_Std_Abort_Progress());
        if (!abort)
            throw Host_Error("no memory for the abort object");
        device->set_plotter_definition(
            &session.definition_for(plans[i].configuration, output, abort));
        device->establish_configuration();
        ZT_Document_Info info{ZT_String(description.pages[i].document)};
        Page_Picture picture(*device, info, *abort);
        draw_page(*device, dot_page(description.pages[i], plans[i]), plans[i], *abort);
        abort->cancel_at_poll(first_row_poll);
        picture.end();
        papers.push_back(paper_of_stream(keeper.take_start()));
    }
    return papers;
}

} // namespace plothost
