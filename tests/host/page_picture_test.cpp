// A page between begin_picture and end_picture: ended once on every path,
// and a page left by a throw ended as a cancelled one.
#include "page_picture.h"

#include "odrin/document_info.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using plothost::Page_Picture;

// Stands in for a plotter device: it counts begin_picture and end_picture calls, can throw from
// either, and notes whether the shared abort object was cancelled at the moment the page ended.
class Recording_Device : public ZT_Plotter_Device_Data {
  public:
    explicit Recording_Device(const ZT_Std_Abort_Progress& abort) : m_abort(abort) {}

    void set_plotter_definition(ZT_Plotter_Definition*) override {}
    ZT_Plotter_Definition* get_plotter_definition() override { return nullptr; }

    void begin_picture(ZT_Document_Info*) override {
        ++begins;
        if (begin_throws)
            throw std::runtime_error("begin_picture failed");
    }
    void end_picture() override {
        ++ends;
        // Read at end time, not at construction, so the drawing_throws row can see a cancellation
        // made after the page began.
        cancelled_at_end = m_abort.is_cancelled();
        if (end_throws)
            throw std::runtime_error("end_picture failed");
    }

    bool begin_throws = false;
    bool end_throws = false;
    int begins = 0;
    int ends = 0;
    bool cancelled_at_end = false;

  private:
    const ZT_Std_Abort_Progress& m_abort;
};

// One value per way a page can go; with begin_throws there is no page to end.
enum class Page_Path { drawn_and_ended, drawing_throws, end_throws, begin_throws };

struct Case {
    const char* path_name;
    Page_Path path;
    bool throws;
    int ends;
    bool cancelled;
};

// Begins, draws and ends one page as the host does, taking `path`.
void plot_one_page(Recording_Device& device, ZT_Std_Abort_Progress& abort, Page_Path path) {
    // Set before Page_Picture is built, because every row expects begins to be 1, even
    // drawing_throws, where only construction ran.
    device.begin_throws = path == Page_Path::begin_throws;
    device.end_throws = path == Page_Path::end_throws;
    ZT_Document_Info info;
    Page_Picture picture(device, info, abort);
    if (path == Page_Path::drawing_throws)
        throw std::runtime_error("drawing failed");
    // Reached only on the drawn_and_ended and end_throws paths; the end_throws row still expects
    // exactly one end, so a throwing end is not repeated.
    picture.end();
}

TEST(PagePicture, EveryBegunPageIsEndedOnceAndAFailedOneAsCancelled) {
    const Case cases[] = {
        {"drawn and ended", Page_Path::drawn_and_ended, false, 1, false},
        {"drawing throws", Page_Path::drawing_throws, true, 1, true},
        {"end_picture throws", Page_Path::end_throws, true, 1, false},
        {"begin_picture throws", Page_Path::begin_throws, true, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path_name);
        // Fresh abort and device for each row, so counts and cancellation never carry over between
        // rows.
        ZT_Std_Abort_Progress abort;
        Recording_Device device(abort);
        if (c.throws)
            EXPECT_THROW(plot_one_page(device, abort, c.path), std::runtime_error);
        else
            EXPECT_NO_THROW(plot_one_page(device, abort, c.path));
        EXPECT_EQ(device.begins, 1);
        EXPECT_EQ(device.ends, c.ends);
        EXPECT_EQ(device.cancelled_at_end, c.cancelled);
    }
}

} // namespace
