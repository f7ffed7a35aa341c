// The paper each page is printed on: told after every page from the
// printer data's page header, and warned of before plotting when it will
// not hold the page the driver rasterises.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

// `bounds`: the page's printable bounds, if it gives them. The dot is near
// the bottom left of the paper, wherever that lies on the page.
std::string sized_page(const std::string& size, const std::string& bounds = "",
                       const std::string& units = "mm") {
    return R"({"document": "C:\\plots\\big.dwg", "media": {"source": "P0", "size": ")" + size +
           '"' + (bounds.empty() ? "" : R"(, "printable_bounds": )" + bounds) +
           R"(}, "res_color_mem": {"entry": "Bitonal", "resolution": 0}, "units": ")" + units +
           R"(", "primitives": [{"type": "dots", "color": "#000000", "points": [[5, 5]]}]})";
}

// The driver's defaults are a 24-inch model, whose paper lists have no A0:
// its page is printed on the first paper of the list, A4. A page of its own
// size gets a paper of that size, which no paper of the model is as large
// as.
TEST(PaperReport, PagesThePaperWillNotHoldAreWarnedOf) {
    const std::string a4_paper =
        "iso_a4_210x297mm, 210 x 297 mm, stationery, 2892 x 4125 pixels at 360 x 360 dpi";
    const struct {
        const char* size;
        std::string bounds;
        std::string paper; // the paper line after the page
        std::string warning;
    } cases[] = {
        {"A4_Roll_Paper_Portrait", "", a4_paper, ""},
        {"A1_Roll_Paper_Portrait", "",
         "iso_a1_594x841mm, 594 x 841 mm, stationery, 8335 x 11836 pixels at 360 x 360 dpi", ""},
        {"A0_Roll_Paper_Portrait", "", a4_paper,
         "plothost: warning: /pages/0: its media A0_Roll_Paper_Portrait "
         "will be printed as another size: the page is 11837 x 16769 "
         "pixels (835.2 x 1183.1 mm), the paper iso_a4_210x297mm prints 2892 "
         "x 4125 pixels (204.0 x 291.0 mm); only the top left of the page "
         "reaches the paper\n"},
        {"User-Custom 3", "[0, 1124, 0, 1606]",
         "custom_1130.86x1612.9mm_1130.86x1612.9mm, 1130.86 x 1612.9 mm, stationery, 15944 x "
         "22776 pixels at 360 x 360 dpi",
         "plothost: warning: /pages/0: its media User-Custom 3 asks for the paper "
         "custom_1130.86x1612.9mm_1130.86x1612.9mm (1130.86 x 1612.9 mm), larger than every "
         "paper of the printer model (Device_ID 0), which are at most 609.6 mm wide and 916.4 "
         "mm long\n"},
    };
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file =
            scratch.write("plot.json", description({sized_page(c.size, c.bounds)}));
        const Host_Run check = run_host({"check", file.string()}, scratch.folder());
        EXPECT_EQ(check.exit_code, 0) << c.size << "\n" << check.err;
        EXPECT_EQ(check.err, c.warning) << c.size;

        const Host_Run plot =
            run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder());
        ASSERT_EQ(plot.exit_code, 0) << c.size << "\n" << plot.err;
        EXPECT_EQ(plot.err, c.warning) << c.size;
        EXPECT_NE(plot.out.find("page 1 (C:\\plots\\big.dwg): " + scratch.path("out.pwg").string() +
                                "\n  paper " + c.paper + "\n"),
                  std::string::npos)
            << c.size << "\n"
            << plot.out;
    }
}

// Points are checked against what reaches the paper: below the top left
// of an A0 page printed on A4 is refused, after the warning that says why.
TEST(PaperReport, PointBeyondThePaperIsRefusedAfterTheWarning) {
    const Scratch scratch;
    const fs::path file = scratch.write(
        "plot.json", description({sized_page("A0_Roll_Paper_Portrait", "", "device")}));
    const Host_Run run = run_host({"check", file.string()}, scratch.folder());
    EXPECT_EQ(run.exit_code, 1);
    EXPECT_EQ(run.err.find("plothost: warning: /pages/0: its media A0_Roll_Paper_Portrait will be "
                           "printed as another size"),
              0u)
        << run.err;
    EXPECT_NE(run.err.find(": /pages/0/primitives/0/points/0: the point (5, 5) lies outside the "
                           "page (x 0 to 2891, y 12645 to 16769 in device units)\n"),
              std::string::npos)
        << run.err;
}

// The page header names the sheet as PWG does: a standard size in either
// orientation by its name, any other by libcups' custom name.
TEST(PaperReport, PageHeadersCarryPwgMediaNames) {
    const Scratch scratch;
    const fs::path file = scratch.write(
        "plot.json",
        description({sized_page("A4_Roll_Paper_Portrait"), sized_page("A0_Roll_Paper_Portrait"),
                     sized_page("A3_Roll_Paper_Landscape"),
                     small_page("Bitonal", R"({"type": "dots", "color": "#000000",
                                              "points": [[5, 5]]})")}));
    const fs::path configuration =
        fs::path(VELKO_SOURCE_DIR) / "examples" / "velko-lf44.plotter.json";
    const Host_Run run =
        run_host({"plot", file.string(), "--config", configuration.string(), "--port", "port.prn"},
                 scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    const std::vector<cups_page_header2_t> pages = page_headers(scratch.path("port.prn"));
    ASSERT_EQ(pages.size(), 4u);
    // 20 by 10 mm on roll paper: 381 by 239 dots at 360 dpi with the margins.
    const char* names[] = {"iso_a4_210x297mm", "iso_a0_841x1189mm", "iso_a3_297x420mm",
                           "custom_26.88x16.86mm_26.88x16.86mm"};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_STREQ(pages[i].cupsPageSizeName, names[i]) << i;
        EXPECT_STREQ(pages[i].MediaType, "stationery") << i;
    }
    EXPECT_GT(pages[2].PageSize[0], pages[2].PageSize[1]);
    EXPECT_NE(run.out.find("paper iso_a3_297x420mm, 420 x 297 mm, stationery, 5869 x 4125 pixels"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("paper custom_26.88x16.86mm_26.88x16.86mm, 26.88 x 16.86 mm,"),
              std::string::npos)
        << run.out;
}

// The paper is learned without a page image: on a machine that cannot map
// 64 MiB at once, check still warns that the 24-inch model prints A0 on A4.
TEST(PaperReport, CheckLearnsThePaperWithoutAPageImage) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({a0_page_at_720_dpi}));
    const Preload small_machine(E2E_REFUSE_MAPPINGS_LIBRARY, "E2E_REFUSE_MAPPINGS_FROM",
                                std::to_string(std::size_t{64} << 20));
    const Host_Run run = run_host({"check", file.string()}, scratch.folder());
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.err.find("the paper iso_a4_210x297mm prints 5784 x 8250 pixels"),
              std::string::npos)
        << run.err;
}

TEST(PaperReport, PageWithoutDrawingSendsNoPaper) {
    const Scratch scratch;
    const fs::path file = scratch.write("plot.json", description({small_page("True Color", "")}));
    const Host_Run run = run_host({"plot", file.string(), "--port", "lp0"}, scratch.folder());
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find("\n  no paper: the page sent no printer data\n"), std::string::npos)
        << run.out;
}

} // namespace
