// Images: image sources asked for strips in the page's format, copied into
// the page without their transparent pixels; other images handed back to
// the framework.
#include "draw_fixture.h"

#include "pixel_rules.h"

#include "odrin/alloc_testing.h"
#include "odrin/contour_set.h"
#include "odrin/exception.h"
#include "odrin/png_image_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <string>

namespace {

// The 5x4 PNG fixture used by the top-line test.
const std::string png_5x4 = VELKO_SOURCE_DIR "/tests/platform/render/fixtures/strip_source_5x4.png";

using Bytes = std::vector<std::uint8_t>;
using Values = std::vector<std::uint32_t>;

// Wide enough that a 32-bit strip holds one row.
constexpr std::int32_t one_row_strips = 131072;

// An RGBA image of one colour.
Bytes filled(std::int32_t width, std::int32_t height, std::array<std::uint8_t, 4> rgba) {
    // Repeats the four RGBA bytes width * height times, row after row with no padding.
    Bytes bytes;
    for (std::int32_t i = 0; i < width * height; ++i)
        bytes.insert(bytes.end(), rgba.begin(), rgba.end());
    return bytes;
}

// A source that hands out the same bytes for every strip and keeps what it
// was asked, with the colour table and clip points each request pointed at
// (they live only while the image is drawn).
class Scripted_Source {
  public:
    // The source rectangle is inclusive, so right and bottom are width - 1 and height - 1, with
    // left and top left at 0 by record{}. user_data is `this`, so the object must stay where it
    // was built while it is drawn.
    Scripted_Source(std::int32_t width, std::int32_t height, Bytes bytes, std::uint32_t stride)
        : m_bytes(std::move(bytes)) {
        record.right = width - 1;
        record.bottom = height - 1;
        record.provider = &provide;
        record.release = &give_back;
        record.user_data = this;
        // Every strip handed out points at the same owned bytes with the stride given here.
        m_strip.data = m_bytes.data();
        m_strip.stride = stride;
    }

    // Value-initialized, so every field not set in the constructor starts at zero.
    ZT_Image_Source record{};
    std::vector<ZT_Image_Strip_Request> requests;
    std::vector<Bytes> color_tables;
    std::vector<std::vector<std::int32_t>> clip_points;
    int released = 0;

  private:
    // Copies the request, its colour table and its clip points at once, since they live only
    // during the draw. The table holds 3 bytes per entry: 256 entries at 8 bits, 4 at 2 bits, and
    // 2 otherwise. The clip points are x,y pairs whose count is the sum of the contour sizes.
    static ZT_Image_Strip* provide(const ZT_Image_Strip_Request* request, void* user,
                                   void** context) {
        auto* self = static_cast<Scripted_Source*>(user);
        self->requests.push_back(*request);
        const std::size_t entries = request->bits_per_pixel == 8   ? 256
                                    : request->bits_per_pixel == 2 ? 4
                                                                   : 2;
        self->color_tables.push_back(
            request->color_table ? Bytes(request->color_table, request->color_table + 3 * entries)
                                 : Bytes{});
        std::int32_t points = 0;
        for (std::int32_t c = 0; request->clip_contour_sizes && c < request->clip_contour_count;
             ++c)
            points += request->clip_contour_sizes[c];
        self->clip_points.emplace_back();
        if (request->clip_points)
            self->clip_points.back().assign(request->clip_points,
                                            request->clip_points + 2 * points);
        *context = self;
        // The same strip is returned for every request.
        return &self->m_strip;
    }
    // Counts give-backs so that tests can check each handed-out strip comes back once.
    static void give_back(ZT_Image_Strip*, void* user, void*) {
        ++static_cast<Scripted_Source*>(user)->released;
    }

    Bytes m_bytes;
    ZT_Image_Strip m_strip{};
};

// Fixture for image-source drawing, with device-coordinate reads and a way to pre-fill the page so
// that skipped pixels show up.
class Image_Source : public Draw_Test {
  protected:
    // Clears any injected allocation failure after each test.
    void TearDown() override { odrin::alloc_testing::reset(); }

    // The image's bottom-left pixel on device (x, y).
    void draw(ZT_Image_Source& source, std::int32_t x, std::int32_t y) {
        raster_plotter_draw_dci_ism_image(renderer(), rendition, {x, y, 0}, source);
    }
    // The PNG source is placed by its bottom row, top_y - height + 1; height 4 with top_y 20 puts
    // it at rows 17..20, while the draw call itself takes the top corner.
    void draw(ZT_Png_Image_Source& source, std::int32_t x, std::int32_t top_y) {
        source.place(x, top_y - source.height() + 1);
        raster_plotter_draw_dci_image(renderer(), rendition, {x, top_y, 0}, source.shared_image());
    }
    // Clean means no faults, every strip given back, and no delivery refused.
    void expect_clean(const ZT_Png_Image_Source& source) const {
        EXPECT_TRUE(source.faults().empty()) << (source.faults().empty() ? "" : source.faults()[0]);
        EXPECT_EQ(source.strips_out(), 0u);
        for (const auto& delivery : source.deliveries())
            EXPECT_EQ(delivery.refusal, "");
    }
    // Device point (x, y).
    std::uint32_t at(std::int32_t x, std::int32_t y) const { return pixel(x, H() - y); }
    Values device_row(std::int32_t y, std::int32_t x, std::int32_t count) const {
        Values values;
        for (std::int32_t i = 0; i < count; ++i)
            values.push_back(at(x + i, y));
        return values;
    }
    // Every page pixel set to `value` (index, RGBA or bit).
    void fill_page(std::uint32_t value) {
        // Rows 0..H() and columns 0..W() are inclusive; each pixel is written through the accessor
        // that matches the page's colour system.
        for (std::int32_t row = 0; row <= H(); ++row)
            for (std::int32_t column = 0; column <= W(); ++column) {
                if (device->m_color_system == ZT_Color_System_Indexed_8)
                    device->m_raster.put8(column, row, static_cast<std::uint8_t>(value));
                else if (device->m_color_system == ZT_Color_System_RGB_32)
                    device->m_raster.put32(column, row, value);
                else
                    device->m_raster.put1(column, row, static_cast<std::int32_t>(value));
            }
    }

    ZT_Rendition rendition;
};

// The strip request's depth, storage, key values and colour table follow the colour system.
// Bitonal pages ask for 2 bits once the image needs a third state (clip or transparency), and the
// serial advances by 2 for the 8-bit and 2-bit requests and by 1 for the 32-bit and 1-bit ones.
TEST_F(Image_Source, RequestFormatFollowsTheColourSystem) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t background;
        std::uint8_t transparency_flag;
        bool clip;
        std::int16_t bits;
        std::int32_t storage;
        std::array<std::uint8_t, 4> background_value, transparent_value, foreground_value;
        Bytes table_start; // first entries of the colour table; none for 32 bits
        std::int32_t serial_step;
    };
    const Case cases[] = {
        {"8-bit",
         ZT_Color_System_Indexed_8,
         0xFFFFFF,
         0,
         false,
         8,
         1,
         {0, 0, 0, 0},
         {254, 0, 0, 0},
         {9, 0, 0, 0},
         {255, 255, 255, 0, 0, 0},
         2},
        {"32-bit",
         ZT_Color_System_RGB_32,
         0x332211,
         0,
         false,
         32,
         3,
         {0x11, 0x22, 0x33, 0},
         {0x2A, 0x4E, 0x57, 0},
         {7, 8, 9, 0},
         {},
         1},
        {"bitonal, white paper, nothing transparent",
         ZT_Color_System_Bitonal,
         0xFFFFFF,
         0,
         false,
         1,
         0,
         {0, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         {255, 255, 255, 0, 0, 0},
         1},
        {"bitonal, white paper, clipped: two bits",
         ZT_Color_System_Bitonal,
         0xFFFFFF,
         0,
         true,
         2,
         1,
         {2, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255},
         2},
        {"bitonal, white paper, transparent pixels",
         ZT_Color_System_Bitonal,
         0xFFFFFF,
         1,
         false,
         2,
         1,
         {2, 0, 0, 0},
         {0, 0, 0, 0},
         {1, 0, 0, 0},
         {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255},
         2},
        {"bitonal, black paper",
         ZT_Color_System_Bitonal,
         0,
         0,
         false,
         2,
         1,
         {1, 0, 0, 0},
         {0, 0, 0, 0},
         {2, 0, 0, 0},
         {255, 255, 255, 0, 0, 0, 255, 255, 255, 255, 255, 255},
         2},
    };
    // A square around the whole image, so clipping changes the request without hiding any pixel.
    const ZT_Contour_Set clip({{{-100, -100, 0}, {100, -100, 0}, {100, 100, 0}, {-100, 100, 0}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system, .background = c.background});
        // A 2x2 source of zero bytes, 8 bytes a row.
        Scripted_Source source(2, 2, Bytes(16), 8);
        source.record.has_transparency = c.transparency_flag;
        // Only the low byte of each foreground component reaches the request: 0x107 arrives as 7
        // in the 32-bit case.
        source.record.foreground_red = 0x107;
        source.record.foreground_green = 8;
        source.record.foreground_blue = 9;
        // In the 8-bit case the request's foreground is this colour index, 9.
        rendition.set_color_index(9);
        // Set or cleared in every case, because the rendition persists across the loop.
        rendition.set_clip_region(c.clip ? &clip.data() : nullptr);
        const std::int32_t serial = device->m_image_serial;
        draw(source.record, 1, 0);
        ASSERT_EQ(source.requests.size(), 1u);
        const ZT_Image_Strip_Request& request = source.requests[0];
        EXPECT_EQ(request.bits_per_pixel, c.bits);
        EXPECT_EQ(request.storage_code, c.storage);
        EXPECT_EQ(0, std::memcmp(request.background.bytes, c.background_value.data(), 4));
        EXPECT_EQ(0, std::memcmp(request.transparent.bytes, c.transparent_value.data(), 4));
        EXPECT_EQ(0, std::memcmp(request.foreground.bytes, c.foreground_value.data(), 4));
        const Bytes& table = source.color_tables[0];
        // Compares only the expected prefix; the empty prefix of the 32-bit case always matches.
        EXPECT_EQ(
            Bytes(table.begin(), table.begin() + std::min(table.size(), c.table_start.size())),
            c.table_start);
        // The request carries the serial as it stands after the advance.
        EXPECT_EQ(device->m_image_serial, serial + c.serial_step);
        EXPECT_EQ(request.serial, device->m_image_serial);
        // A 2x2 image fits in one strip.
        EXPECT_EQ(request.strip_count, 1);
        EXPECT_EQ(request.strip_number, 1);
        EXPECT_EQ(request.clip_points != nullptr, c.clip);
    }
}

// 32-bit strips are capped so that none exceeds one_row_strips pixels of 4 bytes (524288 bytes).
// At 4000 bytes a row that allows 131 rows (524000), so 300 rows split into 131 + 131 + 38,
// numbered from the top down.
TEST_F(Image_Source, StripsAreBoundedAndComeTopDown) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    ZT_Png_Image_Source wide(1000, 300, filled(1000, 300, {10, 20, 30, 255}));
    wide.set_origin(4, 50);
    draw(wide, 0, 299);
    expect_clean(wide);
    struct Strip {
        std::int32_t first_row, last_row;
        std::int16_t number;
    };
    // With the origin at row 50, rows 219..349 come first, then 88..218, then 50..87.
    const Strip expected[] = {{50 + 169, 50 + 299, 1}, {50 + 38, 50 + 168, 2}, {50, 50 + 37, 3}};
    ASSERT_EQ(wide.deliveries().size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const ZT_Image_Strip_Request& request = wide.deliveries()[i].request;
        EXPECT_EQ(request.area.first_row, expected[i].first_row) << "strip " << i;
        EXPECT_EQ(request.area.last_row, expected[i].last_row) << "strip " << i;
        EXPECT_EQ(request.area.left, 4);
        // right is inclusive: origin 4 plus width 1000 minus 1.
        EXPECT_EQ(request.area.right, 1003);
        EXPECT_EQ(request.strip_number, expected[i].number);
        EXPECT_EQ(request.strip_count, 3);
    }
    // Drawn with its top at y 299, the 300-row image's bottom line falls on the corner's row 0.
    EXPECT_EQ(at(0, 0), page_rgba(10, 20, 30, 255)) << "the image's last line on the corner's row";

    // A small 8-bit image fits in a single strip covering its own rows 0..9.
    open_page({.color_system = ZT_Color_System_Indexed_8});
    ZT_Png_Image_Source narrow(5, 10, filled(5, 10, {0, 0, 0, 255}));
    draw(narrow, 0, 9);
    ASSERT_EQ(narrow.deliveries().size(), 1u);
    EXPECT_EQ(narrow.deliveries()[0].request.area.first_row, 0);
    EXPECT_EQ(narrow.deliveries()[0].request.area.last_row, 9);
}

TEST_F(Image_Source, PngImageLandsTopLineFirstWithoutItsTransparentPixels) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    const std::uint32_t marker = page_rgba(1, 2, 3, 255);
    // Pre-filled so that skipped transparent pixels show as the marker, not as zero.
    fill_page(marker);
    ZT_Png_Image_Source source(png_5x4);
    source.record().has_transparency = 1;
    draw(source, 10, 20);
    expect_clean(source);
    // Top line: black, white, red, (10,20,30) A 0, (40,40,40).
    EXPECT_EQ(device_row(20, 9, 7),
              (Values{marker, 0xFFFFFFFFu, 0xFF000000u, page_rgba(255, 0, 0, 255), marker,
                      page_rgba(40, 40, 40, 255), marker}));
    // Bottom line on the corner's row: yellow, black, white, black, grey.
    EXPECT_EQ(device_row(17, 10, 5), (Values{page_rgba(255, 255, 0, 255), 0xFFFFFFFFu, 0xFF000000u,
                                             0xFFFFFFFFu, page_rgba(128, 128, 128, 255)}));
    // The rows just below and above the image are untouched.
    EXPECT_EQ(at(10, 16), marker);
    EXPECT_EQ(at(10, 21), marker);
}

// Pixels outside the clip keep whatever the page held, in every colour system, while inside the
// clip both ink and paper are written.
TEST_F(Image_Source, PixelsOutsideTheClipLeaveThePageAsItWas) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::uint32_t marker;      // what the page held
        std::uint32_t black_value; // a black image pixel inside the clip
    };
    const Case cases[] = {
        {"8-bit", ZT_Color_System_Indexed_8, 100, 217},
        {"32-bit", ZT_Color_System_RGB_32, 0xFF030201u, 0xFFFFFFFFu},
        {"bitonal on white paper", ZT_Color_System_Bitonal, 1, 1},
    };
    // Device x 10 .. 12 of an image over x 10 .. 17, y 10 .. 13.
    const ZT_Contour_Set clip({{{10, 0, 0}, {12, 0, 0}, {12, 30, 0}, {10, 30, 0}}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system});
        fill_page(c.marker);
        Bytes rgba = filled(8, 4, {255, 255, 255, 255});
        std::memcpy(rgba.data(), "\0\0\0\xff", 4); // top-left pixel black
        // The image spans x 10..17 and y 10..13 with only its top-left pixel black; only x 10..12
        // is inside the clip.
        ZT_Png_Image_Source source(8, 4, rgba, ZT_Png_Image_Source::Pixels::two_level);
        rendition.set_clip_region(&clip.data());
        rendition.set_color_index(217);
        draw(source, 10, 13);
        expect_clean(source);
        // The black pixel is written as the rendition's index 217 on 8-bit pages, 0xFFFFFFFF on
        // 32-bit pages and 1 on bitonal pages.
        EXPECT_EQ(at(10, 13), c.black_value);
        EXPECT_NE(at(11, 13), c.marker) << "paper inside the clip";
        EXPECT_EQ(device_row(12, 13, 5), (Values(5, c.marker))) << "outside the clip";
        // Left of the image, so it is untouched as well.
        EXPECT_EQ(at(9, 12), c.marker);
    }
}

// Transparent values are skipped only when the source sets has_transparency. On a 2-bit strip,
// value 1 is ink, 2 and 3 are paper, and 0 and 4 leave the page alone.
TEST_F(Image_Source, TransparentValuesAreSkippedOnlyWhenHonoured) {
    const std::uint8_t key_rgba[] = {0x2A, 0x4E, 0x57, 0xFF};
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t background;
        std::uint8_t transparency_flag;
        Bytes row;   // one strip row as delivered
        Values page; // what the page holds after it
    };
    const std::uint32_t marker32 = page_rgba(1, 2, 3, 255);
    const Case cases[] = {
        {"32-bit honoured: A = 0 and the key skipped",
         ZT_Color_System_RGB_32,
         0xFFFFFF,
         1,
         {9, 9, 9, 0, key_rgba[0], key_rgba[1], key_rgba[2], key_rgba[3], 0, 0, 0, 255},
         {marker32, marker32, 0xFFFFFFFFu}},
        {"32-bit not honoured: every pixel",
         ZT_Color_System_RGB_32,
         0xFFFFFF,
         0,
         {9, 9, 9, 0, key_rgba[0], key_rgba[1], key_rgba[2], key_rgba[3], 255, 255, 255, 255},
         {page_rgba(9, 9, 9, 0), page_rgba(0x2A, 0x4E, 0x57, 0xFF), 0xFF000000u}},
        {"8-bit honoured: 254 skipped",
         ZT_Color_System_Indexed_8,
         0xFFFFFF,
         1,
         {254, 3, 255, 0},
         {100, 3, 255}},
        {"8-bit not honoured: 254 written",
         ZT_Color_System_Indexed_8,
         0xFFFFFF,
         0,
         {254, 3, 255, 0},
         {254, 3, 255}},
        {"2-bit: 1 ink, 2 and 3 paper, others unchanged",
         ZT_Color_System_Bitonal,
         0xFFFFFF,
         1,
         {0, 1, 2, 3, 4, 0, 0, 0},
         {1, 1, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system, .background = c.background});
        // The marker per colour system is chosen so that an untouched pixel is distinguishable
        // from one that was written.
        const std::uint32_t marker = c.system == ZT_Color_System_RGB_32      ? marker32
                                     : c.system == ZT_Color_System_Indexed_8 ? 100u
                                                                             : 1u;
        fill_page(marker);
        const auto width = static_cast<std::int32_t>(c.page.size());
        // The stride is the row's byte count, so a single row makes up the whole strip.
        Scripted_Source source(width, 1, c.row, static_cast<std::uint32_t>(c.row.size()));
        source.record.has_transparency = c.transparency_flag;
        draw(source.record, 4, 6);
        EXPECT_EQ(source.requests.size(), 1u);
        EXPECT_EQ(source.released, 1);
        // In the 2-bit case the values 0,1,2,3,4 give 1 (marker), 1, 0, 0, 1 (marker).
        EXPECT_EQ(device_row(6, 4, width), c.page);
        // The pixel just past the image's right edge is unchanged.
        EXPECT_EQ(at(4 + width, 6), marker);
    }
}

// The serial wraps on overflow, and a step that would reach 0 goes one further.
TEST_F(Image_Source, SerialWrapsAndNeverBecomesZero) {
    struct Case {
        const char* name;
        ZT_Color_System system;
        std::int32_t before;
        std::int32_t after;
    };
    // 32-bit steps by 1: INT32_MAX wraps to INT32_MIN. 8-bit steps by 2: INT32_MAX wraps to
    // INT32_MIN + 1, and -2 would give 0, so it becomes 1.
    const Case cases[] = {
        {"32-bit from the largest", ZT_Color_System_RGB_32, INT32_MAX, INT32_MIN},
        {"8-bit from the largest", ZT_Color_System_Indexed_8, INT32_MAX, INT32_MIN + 1},
        {"8-bit over 0", ZT_Color_System_Indexed_8, -2, 1},
    };
    for (const Case& c : cases) {
        open_page({.color_system = c.system});
        device->m_image_serial = c.before;
        ZT_Png_Image_Source source(1, 1, {0, 0, 0, 255});
        draw(source, 0, 0);
        EXPECT_EQ(device->m_image_serial, c.after) << c.name;
        ASSERT_EQ(source.deliveries().size(), 1u) << c.name;
        EXPECT_EQ(source.deliveries()[0].request.serial, c.after) << c.name;
    }
}

// The clip is passed to the source with each coordinate rounded to the nearest integer, halves
// upward, and z dropped: (0.5, -0.5) becomes (1, 0) and (30.4, -1.6) becomes (30, -2).
TEST_F(Image_Source, ClipRegionGoesToTheSourceAsWholePixels) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    const ZT_Contour_Set clip({{{0.5f, -0.5f, 7}, {30.4f, -1.6f, 7}, {30, 30, 0}}});
    rendition.set_clip_region(&clip.data());
    Scripted_Source source(1, 1, {1, 0, 0, 0}, 4);
    draw(source.record, 0, 0);
    ASSERT_EQ(source.requests.size(), 1u);
    const ZT_Image_Strip_Request& request = source.requests[0];
    EXPECT_NE(request.clip_points, nullptr);
    EXPECT_EQ(source.clip_points[0], (std::vector<std::int32_t>{1, 0, 30, -2, 30, 30}));
    EXPECT_EQ(request.clip_contour_count, clip.data().contour_count);
    // The contour sizes arrive as the clip's own array, not a copy.
    EXPECT_EQ(request.clip_contour_sizes, clip.data().contour_sizes);
}

// An image that is not an image source is drawn by the standard drawing at a float point cut to
// whole pixels: 10.7 gives 10, 20.9 gives 20 and -0.5 gives 0.
TEST_F(Image_Source, OtherImagesGoToTheStandardDrawing) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    const std::uint32_t colors[2] = {0xFFFF0000u, 0xFF0000FFu}; // red, blue: one line
    ZT_Shared_Image_Data data{};
    data.pixels = colors;
    // 8 bytes a row: two 32-bit pixels.
    data.stride = 8;
    data.width = 2;
    data.height = 1;
    data.kind = ZT_Shared_Image_Data::kind_rgb_32;
    const ZT_Shared_Image image{&data};
    raster_plotter_draw_dci_image_float(renderer(), rendition, {10.7f, 20.9f, 0.5f}, image);
    EXPECT_EQ(device_row(20, 10, 2),
              (Values{page_rgba(255, 0, 0, 255), page_rgba(0, 0, 255, 255)}));
    raster_plotter_draw_dci_image_float(renderer(), rendition, {-0.5f, 5.0f, 0.0f}, image);
    EXPECT_EQ(at(0, 5), page_rgba(255, 0, 0, 255));
}

// Cancelling is checked before each strip; pixels already drawn stay, and the page image itself is
// kept.
TEST_F(Image_Source, CancelEndsTheImageAtTheNextStripAndKeepsThePage) {
    open_page({.color_system = ZT_Color_System_RGB_32});
    // At one_row_strips wide each strip is one row, so four rows make four strips.
    ZT_Png_Image_Source before_first(one_row_strips, 4, filled(one_row_strips, 4, {0, 0, 0, 255}));
    abort.cancel_at_poll(1);
    draw(before_first, 0, 3);
    // Cancelled at the first poll, so no strip is asked for.
    EXPECT_TRUE(before_first.deliveries().empty()) << "the provider is never called";
    EXPECT_TRUE(device->m_raster.has_image());
    EXPECT_TRUE(page_blank());

    ZT_Std_Abort_Progress later;
    // A fresh abort object is installed, so the second draw polls a new count.
    device->m_abort_object = &later;
    ZT_Png_Image_Source at_second(one_row_strips, 4, filled(one_row_strips, 4, {0, 0, 0, 255}));
    later.cancel_at_poll(2);
    draw(at_second, 0, 3);
    EXPECT_EQ(at_second.deliveries().size(), 1u);
    expect_clean(at_second);
    EXPECT_TRUE(device->m_raster.has_image());
    // The top row, y 3, came in the first strip; black is stored as 0xFFFFFFFF.
    EXPECT_EQ(device_row(3, 0, 2), (Values{0xFFFFFFFFu, 0xFFFFFFFFu})) << "the first strip stays";
    // Row y 2 would have been the second strip, which the cancel stopped.
    EXPECT_EQ(at(0, 2), 0u);
}

// Failure of any of the three kinds at strip 2 ends the image without an exception, with every
// strip given back and busy cleared.
TEST_F(Image_Source, FailedStripsEndTheImageSilently) {
    struct Case {
        const char* name;
        ZT_Png_Image_Source::Failure failure;
    };
    const Case cases[] = {
        {"no strip", ZT_Png_Image_Source::Failure::no_strip},
        {"request status", ZT_Png_Image_Source::Failure::bad_request_status},
        {"delivery status", ZT_Png_Image_Source::Failure::delivery_status},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = ZT_Color_System_RGB_32});
        ZT_Png_Image_Source source(one_row_strips, 4, filled(one_row_strips, 4, {0, 0, 0, 255}));
        source.fail_strip(2, c.failure);
        EXPECT_NO_THROW(draw(source, 0, 3));
        // The failing second request is counted among the deliveries.
        EXPECT_EQ(source.deliveries().size(), 2u);
        EXPECT_TRUE(source.faults().empty());
        EXPECT_EQ(source.strips_out(), 0u);
        EXPECT_EQ(source.record().busy, 0);
        EXPECT_EQ(at(0, 3), 0xFFFFFFFFu) << "what was drawn stays";
        EXPECT_EQ(at(0, 2), 0u);
    }
}

// A stride shorter than a row's bytes would make rows overlap: such a strip is not drawn, but it
// is still given back once.
TEST_F(Image_Source, StripWhoseRowsOverlapIsRefusedAndGivenBack) {
    struct Case {
        const char* name;
        std::uint32_t stride;
        bool drawn;
    };
    // Two rows of two 32-bit pixels: 8 bytes a row.
    const Case cases[] = {{"stride 7", 7, false}, {"stride 8", 8, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = ZT_Color_System_RGB_32});
        Scripted_Source source(2, 2, Bytes(16, 0x40), c.stride);
        draw(source.record, 0, 0);
        ASSERT_EQ(source.requests.size(), 1u);
        EXPECT_EQ(source.released, 1);
        EXPECT_EQ(source.record.busy, 0);
        EXPECT_EQ(page_blank(), !c.drawn);
    }
}

TEST_F(Image_Source, StripCheckImageThatCannotBeMadeStopsBeforeAnyStrip) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    ZT_Png_Image_Source source(5, 10, filled(5, 10, {0, 0, 0, 255}));
    {
        // StorageLimit 0 holds only inside this scope; while it is active the strip check image
        // cannot be made, and the draw returns without an exception.
        const imgo_test::StorageLimit no_more(0);
        draw(source, 0, 9);
    }
    EXPECT_TRUE(source.deliveries().empty());
    EXPECT_TRUE(page_blank());
}

// Failures found before any strip is asked for are thrown as ZT_Exception naming
// raster_plotter_draw_dci_ism_image, even though the PNG draw calls raster_plotter_draw_dci_image.
TEST_F(Image_Source, ReportedFailuresComeBeforeAnyStrip) {
    const ZT_Contour_Set clip({{{0, 0, 0}, {9, 0, 0}, {9, 9, 0}}});
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::int32_t code;
        int severity;
        const char16_t* detail;
        ZT_Color_System system = ZT_Color_System_Indexed_8;
    };
    const Case cases[] = {
        {"unsupported colour system",
         [&] { device->m_color_system = static_cast<ZT_Color_System>(3); }, 102, 4,
         u"Invalid color system or palette depth"},
        {"no memory for the clip points",
         [&] {
             rendition.set_clip_region(&clip.data());
             odrin::alloc_testing::fail_allocation(1);
         },
         100, 2, u"INTERNAL ERROR - Memory allocation"},
        {"no memory for the 32-bit row", [] { odrin::alloc_testing::fail_allocation(1); }, 100, 2,
         u"INTERNAL ERROR - Memory allocation", ZT_Color_System_RGB_32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open_page({.color_system = c.system});
        // Cleared because an earlier case left a clip on the shared rendition.
        rendition.set_clip_region(nullptr);
        ZT_Png_Image_Source source(2, 2, filled(2, 2, {0, 0, 0, 255}));
        c.arrange();
        try {
            draw(source, 0, 1);
            ADD_FAILURE() << "no error";
        } catch (const ZT_Exception& error) {
            EXPECT_EQ(error.get_code(), c.code);
            EXPECT_EQ(error.get_severity(), c.severity);
            EXPECT_EQ(std::u16string(error.get_function_name()),
                      u"raster_plotter_draw_dci_ism_image");
            EXPECT_EQ(std::u16string(error.get_detail()), c.detail);
            EXPECT_EQ(std::u16string(error.get_revision()),
                      u"$Workfile: rasterdraw $ $Revision: 33 $");
        }
        EXPECT_TRUE(source.deliveries().empty());
        // Reset per case, since TearDown runs only after the whole loop.
        odrin::alloc_testing::reset();
    }
}

TEST_F(Image_Source, EmptySourceRectangleDrawsNothing) {
    open_page({.color_system = ZT_Color_System_Indexed_8});
    Scripted_Source source(1, 1, {1, 0, 0, 0}, 4);
    // right = left - 1 leaves a zero-width rectangle, so no strip is asked for and the serial is
    // not advanced.
    source.record.right = source.record.left - 1;
    const std::int32_t serial = device->m_image_serial;
    draw(source.record, 0, 0);
    EXPECT_TRUE(source.requests.empty());
    EXPECT_EQ(device->m_image_serial, serial);
}

} // namespace
