// The paper each page is printed on: told after every page from the
// printer data's page header, and warned of before plotting when it will
// not hold the page the driver rasterises.
#include "host_run.h"

#include <gtest/gtest.h>

namespace {

using namespace e2e;

std::string sized_page(const std::string& size) {
    return R"({"document": "C:\\plots\\big.dwg", "media": {"source": "P0", "size": ")" + size +
           R"("}, "res_color_mem": {"entry": "Bitonal", "resolution": 0},
           "primitives": [{"type": "dots", "color": "#000000", "points": [[5, 5]]}]})";
}

// The driver's defaults are a 24-inch model, whose paper lists have no A0:
// its page is printed on the first paper of the list, A4.
TEST(PaperReport, PagesThePaperWillNotHoldAreWarnedOf) {
    const std::string a4_paper =
        "paper-size-9, 209.9 x 297.0 mm, 2892 x 4125 pixels at 360 x 360 dpi";
    const struct {
        const char* size;
        const char* paper; // the paper line after the page
        bool warned;
    } cases[] = {
        {"A4_Roll_Paper_Portrait", a4_paper.c_str(), false},
        {"A1_Roll_Paper_Portrait",
         "paper-size-606, 594.1 x 841.0 mm, 8335 x 11836 pixels at 360 x 360 dpi", false},
        {"A0_Roll_Paper_Portrait", a4_paper.c_str(), true},
    };
    const std::string warning = "plothost: warning: /pages/0: its media A0_Roll_Paper_Portrait "
                                "will be printed as another size: the page is 11837 x 16769 "
                                "pixels (835.2 x 1183.1 mm), the paper paper-size-9 prints 2892 x "
                                "4125 pixels (204.0 x 291.0 mm); only the top left of the page "
                                "reaches the paper\n";
    for (const auto& c : cases) {
        const Scratch scratch;
        const fs::path file = scratch.write("plot.json", description({sized_page(c.size)}));
        const Host_Run check = run_host({"check", file.string()}, scratch.folder());
        EXPECT_EQ(check.exit_code, 0) << c.size << "\n" << check.err;
        EXPECT_EQ(check.err, c.warned ? warning : "") << c.size;

        const Host_Run plot =
            run_host({"plot", file.string(), "--output", "out.pwg"}, scratch.folder());
        ASSERT_EQ(plot.exit_code, 0) << c.size << "\n" << plot.err;
        EXPECT_EQ(plot.err, c.warned ? warning : "") << c.size;
        EXPECT_NE(plot.out.find("page 1 (C:\\plots\\big.dwg): " + scratch.path("out.pwg").string() +
                                "\n  paper " + c.paper + "\n"),
                  std::string::npos)
            << c.size << "\n"
            << plot.out;
    }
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
