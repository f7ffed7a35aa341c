// What the module prints: the PWG Raster stream, decoded back, and when its
// bytes leave.
#include "print_module_fixture.h"
#include "pwg_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Image = std::vector<std::vector<Rgb>>;

// Three rows of four pixels, every row different.
const Image three_rows = {
    {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {10, 20, 30}},
    {{0, 0, 0}, {255, 255, 255}, {128, 64, 32}, {1, 2, 3}},
    {{200, 100, 50}, {50, 100, 200}, {7, 7, 7}, {255, 0, 255}},
};

// Weighted sum over 100 with integer division, so fractions drop: {255, 0, 0} gives 7650 / 100 =
// 76, and {255, 255, 255} gives 25500 / 100 = 255, so white stays 255. The channels are promoted
// to int, and the largest sum, 25500, fits.
std::uint8_t grey_of(const Rgb& pixel) {
    return static_cast<std::uint8_t>((30 * pixel[0] + 59 * pixel[1] + 11 * pixel[2]) / 100);
}

// The expected decoded rows: pixels cut or padded with white to `width`,
// in three channels or one.
std::vector<std::vector<std::uint8_t>> expected_rows(const Image& image, std::size_t width,
                                                     bool grey) {
    std::vector<std::vector<std::uint8_t>> rows;
    for (const auto& row : image) {
        std::vector<std::uint8_t> bytes;
        // Looping to `width`, not to the row's length, drops extra pixels. With width 4, a row of
        // 7 pixels keeps its first 4, and a row of 2 pixels gets 2 white pixels added.
        for (std::size_t x = 0; x < width; ++x) {
            const Rgb pixel = x < row.size() ? row[x] : white_rgb;
            if (grey)
                bytes.push_back(grey_of(pixel));
            else
                bytes.insert(bytes.end(), pixel.begin(), pixel.end());
        }
        rows.push_back(bytes);
    }
    return rows;
}

// Copies rows [first, first + count). The caller keeps first + count within the image; print_page
// does this by clamping the count to the rows left.
Image rows_of(const Image& image, std::size_t first, std::size_t count) {
    return {image.begin() + static_cast<std::ptrdiff_t>(first),
            image.begin() + static_cast<std::ptrdiff_t>(first + count)};
}

class PwgOutputTest : public PrintModuleTest {
  protected:
    // The page as the driver sends it: two-row bands, then a last odd row.
    void print_page(Job_Records& records, const Image& image) {
        open_page(records);
        // A page of 3 rows gives a band of 2 rows at top 0 and a band of 1 row at top 2. The
        // band's second argument is the page row of its first line.
        for (std::size_t top = 0; top < image.size(); top += 2) {
            Band_Records band(rows_of(image, top, std::min<std::size_t>(2, image.size() - top)),
                              static_cast<std::int32_t>(top));
            ASSERT_EQ(band_out(band), print_module_ok) << last_rejection();
        }
        ASSERT_EQ(terminate_page(), print_module_ok) << last_rejection();
        // Ending the job here leaves a complete stream in output() for decode_pwg.
        ASSERT_EQ(destroy_job(), print_module_ok) << last_rejection();
    }

    // Decodes the whole output and expects exactly one page. If there is none, it returns an empty
    // page, so the field checks that follow fail instead of reading front() of an empty vector.
    Decoded_Page only_page() {
        const std::vector<Decoded_Page> pages = decode_pwg(output());
        EXPECT_EQ(pages.size(), 1u);
        return pages.empty() ? Decoded_Page{} : pages.front();
    }
};

TEST_F(PwgOutputTest, AThreeRowPageDecodesPixelExactInColourAndInGrey) {
    struct Case {
        const char* name;
        std::int32_t job_value_2;
        std::int32_t color_mode;
        bool mono_gamma_option;
        bool grey;
    };
    // The first two cases expect three sRGB channels; the last three expect one grey channel.
    const Case cases[] = {
        {"colour", 9, 2, false, false},
        {"colour, standard colour mode", 9, 0, false, false},
        {"grey page patch", 0, 2, false, true},
        {"monochrome colour mode", 9, 4, false, true},
        {"monochrome with the mono gamma option", 9, 7, true, true},
    };
    for (const Case& c : cases) {
        // Clearing per case makes only_page see only this case's stream.
        output().clear();
        // A page 4 pixels wide and 3 rows high, matching the cupsWidth and cupsHeight checked
        // below.
        Job_Records records(4, 3);
        records.settings.job_value_2 = c.job_value_2;
        if (c.mono_gamma_option)
            records.use_mono_gamma_option(c.color_mode);
        records.page.color_mode = c.color_mode;
        print_page(records, three_rows);

        const Decoded_Page page = only_page();
        EXPECT_EQ(page.header.cupsWidth, 4u) << c.name;
        EXPECT_EQ(page.header.cupsHeight, 3u) << c.name;
        EXPECT_EQ(page.header.cupsBitsPerColor, 8u) << c.name;
        EXPECT_EQ(page.header.cupsColorSpace, c.grey ? CUPS_CSPACE_SW : CUPS_CSPACE_SRGB) << c.name;
        EXPECT_EQ(page.header.cupsNumColors, c.grey ? 1u : 3u) << c.name;
        // The decoded bytes must match pixel for pixel, including grey_of's truncation in the grey
        // cases.
        EXPECT_EQ(page.rows, expected_rows(three_rows, 4, c.grey)) << c.name;
    }
}

TEST_F(PwgOutputTest, TheHeaderCarriesResolutionSizesMediaAndSource) {
    Job_Records records(1000, 20);
    records.settings.resolution_1 = 720;
    records.settings.resolution_2 = 720;
    // Paper is the printable width plus two margins of 84 (1000 + 168), so the header's width of
    // 1000 equals the printable area, not the paper.
    records.settings.paper_width = 1000 + 168;
    records.settings.paper_height = 20 + 168;
    records.settings.margin = 84;
    records.settings.source_code = print_source_codes[0];
    records.settings.media_code = 365;
    records.settings.paper_size_code = 9;
    // No band is sent, so only the header, written by open_page and terminate_page, is checked.
    open_page(records);
    ASSERT_EQ(terminate_page(), print_module_ok) << last_rejection();

    const Decoded_Page page = only_page();
    EXPECT_EQ(page.header.HWResolution[0], 720u);
    EXPECT_EQ(page.header.HWResolution[1], 720u);
    EXPECT_EQ(page.header.cupsWidth, 1000u);
    EXPECT_EQ(page.header.cupsHeight, 20u);
    // Three 8-bit channels per pixel: 1000 pixels take 3000 bytes a line.
    EXPECT_EQ(page.header.cupsBytesPerLine, 1000u * 3);
    EXPECT_EQ(page.header.PageSize[0], 117u); // 1168 dots at 720 dpi: 116.8 points
    EXPECT_EQ(page.header.PageSize[1], 19u);  // 188 dots: 18.8 points
    EXPECT_EQ(page.header.MediaPosition, 530u);
    EXPECT_STREQ(page.header.MediaType, "stationery-heavyweight");
    // 41.2 by 6.63 mm: no standard size.
    EXPECT_STREQ(page.header.cupsPageSizeName, "custom_41.2x6.63mm_41.2x6.63mm");
}

TEST_F(PwgOutputTest, ABandWiderOrNarrowerThanThePageIsCutOrPaddedWithWhite) {
    struct Case {
        const char* name;
        std::size_t band_width;
    };
    const Case cases[] = {{"wider", 7}, {"narrower", 2}, {"one pixel", 1}};
    for (const Case& c : cases) {
        output().clear();
        Image image;
        // Values depend on x and y, so a pixel moved or from the wrong row shows up. For example,
        // x = 3, y = 2 gives {30, 2, 105}; 10 * x reaches at most 60 and fits a byte.
        for (std::size_t y = 0; y < 3; ++y) {
            std::vector<Rgb> row;
            for (std::size_t x = 0; x < c.band_width; ++x)
                row.push_back({static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(y),
                               static_cast<std::uint8_t>(100 + x + y)});
            image.push_back(row);
        }
        Job_Records records(4, 3);
        print_page(records, image);
        // With width 4, the 7-pixel bands are cut to their first 4 pixels, and the 2- and 1-pixel
        // bands are filled out with white.
        EXPECT_EQ(only_page().rows, expected_rows(image, 4, false)) << c.name;
    }
}

TEST_F(PwgOutputTest, MissingRowsAreSentWhiteAtTerminatePage) {
    Job_Records records(4, 5);
    open_page(records);
    Band_Records band(rows_of(three_rows, 0, 2), 0);
    ASSERT_EQ(band_out(band), print_module_ok) << last_rejection();
    // Measured before terminate_page, so the check below shows that the three unsent rows are
    // written by that call and not earlier.
    const std::size_t before_end = output().size();
    ASSERT_EQ(terminate_page(), print_module_ok) << last_rejection();
    EXPECT_GT(output().size(), before_end) << "the rest of the page leaves at TerminatePage";

    Image expected = rows_of(three_rows, 0, 2);
    // Rows 2 to 4 become four white pixels each, the white the module must supply for rows never
    // sent.
    expected.resize(5, std::vector<Rgb>(4, white_rgb));
    EXPECT_EQ(only_page().rows, expected_rows(expected, 4, false));
}

TEST_F(PwgOutputTest, RowsPastThePageEndAreDropped) {
    Job_Records records(4, 3);
    // The second band holds rows 2 and 3; row 3 lies past a page of height 3 and must not appear
    // in the decoded page.
    print_page(records, {three_rows[0], three_rows[1], three_rows[2], three_rows[0]});
    EXPECT_EQ(only_page().rows, expected_rows(three_rows, 4, false));
}

TEST_F(PwgOutputTest, BytesLeaveWhileTheCallsRunNotAtTheEnd) {
    // Six different rows in three bands: each band hands over at least the
    // line before its last.
    Image image = three_rows;
    // XOR on the green of the first pixel makes rows 3 to 5 differ from rows 0 to 2. If they were
    // equal, a band could legally send nothing while the run is held.
    for (const auto& row : three_rows) {
        std::vector<Rgb> varied = row;
        varied[0][1] ^= 0x5A;
        image.push_back(varied);
    }
    Job_Records records(4, 6);
    // init_job and init_page are called one by one, not through open_page, so the output of each
    // step can be measured.
    ASSERT_EQ(init_job(records), print_module_ok) << last_rejection();
    EXPECT_GT(output().size(), 0u) << "InitJob starts the stream";
    std::size_t sent = output().size();
    ASSERT_EQ(init_page(records), print_module_ok) << last_rejection();
    EXPECT_GT(output().size(), sent) << "InitPage sends the page header";
    for (std::int32_t top = 0; top < 6; top += 2) {
        sent = output().size();
        Band_Records band(rows_of(image, static_cast<std::size_t>(top), 2), top);
        ASSERT_EQ(band_out(band), print_module_ok) << last_rejection();
        // Every band_out call must grow the output, so rows are written while the driver calls run
        // and are not buffered until terminate_page.
        EXPECT_GT(output().size(), sent) << "band at row " << top;
    }
    ASSERT_EQ(terminate_page(), print_module_ok) << last_rejection();
    EXPECT_EQ(only_page().rows, expected_rows(image, 4, false));
}

TEST_F(PwgOutputTest, ALongRunOfEqualRowsIsHeldAsACountNotAsAPage) {
    // 600 equal rows and then a different one: the run leaves as a handful of
    // line records, and only when a different line arrives or the page ends.
    const std::vector<Rgb> grey_row(64, Rgb{90, 90, 90});
    Job_Records records(64, 601);
    open_page(records);
    const std::size_t after_header = output().size();
    // 300 bands of two equal rows fill rows 0 to 599 of the 601-row page.
    for (std::int32_t top = 0; top < 600; top += 2) {
        Band_Records band({grey_row, grey_row}, top);
        ASSERT_EQ(band_out(band), print_module_ok) << last_rejection();
    }
    // 64 * 3 = 192 bytes is the size of a single uncompressed row of 64 RGB pixels, so 600 held
    // rows must cost less than one plain line.
    EXPECT_LT(output().size() - after_header, 64u * 3) << "no more than a line per 256 rows";
    // The last row, 600, differs from the run, which makes the held count be written out.
    Band_Records last({three_rows[0]}, 600);
    ASSERT_EQ(band_out(last), print_module_ok) << last_rejection();
    ASSERT_EQ(terminate_page(), print_module_ok) << last_rejection();

    const Decoded_Page page = only_page();
    ASSERT_EQ(page.rows.size(), 601u);
    EXPECT_EQ(page.rows[599], expected_rows({grey_row}, 64, false)[0]);
    // three_rows[0] has 4 pixels, so row 600 is those 4 pixels followed by 60 white pixels on the
    // 64-pixel page.
    EXPECT_EQ(page.rows[600], expected_rows({three_rows[0]}, 64, false)[0]);
}

} // namespace
