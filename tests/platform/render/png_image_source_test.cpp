/*
 * Checks the PNG-backed image source by asking it for strips through the strip client and
 * comparing the delivered bytes, strides and statuses with tables worked out from the 5 x 4
 * fixture. Each test builds a fresh source, shapes a request with request_for, changes one field
 * or hook, and then reads the strip back through Fetched_Strip. Beyond pixel formats, the tests
 * cover clip contours, refusal of malformed requests, the byte limit per strip, the busy flag and
 * release bookkeeping, injected failures, the shared-image view of the source, and load errors.
 */
#include "strip_client.h"

#include "odrin/exception.h"
#include "odrin/png_image_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using render_test::Fetched_Strip;
using render_test::request_for;

namespace {

// 5 x 4, top line first:
//   black   white  red           (10,20,30) A 0  (40,40,40)
//   white   black  (0,200,0)     blue            (200,200,200)
//   black   black  white         white           (0,0,0) A 0
//   yellow  black  white         black           (128,128,128)
const std::string fixture = VELKO_SOURCE_DIR "/tests/platform/render/fixtures/strip_source_5x4.png";

using Bytes = std::vector<std::uint8_t>;

// White, black, red, (0,200,0), blue, then grey.
Bytes colour_table() {
    // Entries 0 to 4 match the white, black, red, green and blue of the fixture, so the 8-bit
    // cases can expect those codes. The rest is filled with grey to make a full table of 256
    // three-byte entries.
    Bytes table{255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 200, 0, 0, 0, 255};
    while (table.size() < 256 * 3)
        table.push_back(128);
    return table;
}

// One row of the format table holds the depth and storage code passed to request_for, whether
// pixels come as colour or two-level, the has_transparency value forced onto the record, the
// inclusive row range, and the expected stride and bytes.
struct Format_Case {
    const char* name;
    std::int16_t bits;
    std::int32_t storage;
    ZT_Png_Image_Source::Pixels pixels;
    std::uint8_t transparency_flag;
    // Rows are counted upwards from the bottom line, so rows 2 .. 3 are the top two lines of the
    // fixture and the strip starts with row 3.
    std::int32_t first_row, last_row;
    std::uint32_t stride;
    Bytes bytes; // strip rows, top row first
};

// Gives each depth its background, transparent and foreground values: RGB colours at 32 bits and
// codes otherwise. The expected tables hold these values wherever a pixel is keyed or made
// two-level.
void set_values(ZT_Image_Strip_Request& request, std::int16_t bits) {
    if (bits == 32) {
        request.background.set_rgb(250, 251, 252);
        request.transparent.set_rgb(0x2A, 0x4E, 0x57);
        request.foreground.set_rgb(1, 2, 3);
    } else if (bits == 8) {
        // Code 254 lies among the grey entries of colour_table, so a transparent pixel shows up as
        // 254 and not as a nearest colour.
        request.background.set_code(0);
        request.transparent.set_code(254);
        request.foreground.set_code(9);
    } else if (bits == 2) {
        request.background.set_code(2);
        request.transparent.set_code(0);
        request.foreground.set_code(1);
    } else {
        // At 1 bit, transparent and background share code 0, so a keyed pixel cannot be told apart
        // from background.
        request.background.set_code(0);
        request.transparent.set_code(0);
        request.foreground.set_code(1);
    }
}

TEST(PngImageSource, DeliversStripsInTheRequestedFormat) {
    using Pixels = ZT_Png_Image_Source::Pixels;
    // At 32 bits, a transparent pixel with the flag set comes out as the transparent key with
    // alpha 0. With the flag clear, its stored (10,20,30) and alpha 0 pass through. In the 8-bit
    // colour case, (40,40,40) maps to black (1) and (200,200,200) to white (0), their nearest
    // table entries. The strides show rows padded to a multiple of 4 bytes: five 4-byte pixels
    // give 20, five 1-byte pixels give 8, and five bits give 4.
    const std::vector<Format_Case> cases = {
        {"32-bit, transparent pixels keyed",
         32,
         3,
         Pixels::colour,
         1,
         2,
         3,
         20,
         {0,    0,   0,  255, 255, 255, 255, 255, 255, 0,   0,   255, 0x2A, 0x4E,
          0x57, 0,   40, 40,  40,  255, 255, 255, 255, 255, 0,   0,   0,    255,
          0,    200, 0,  255, 0,   0,   255, 255, 200, 200, 200, 255}},
        {"32-bit, no transparency: pixels as they are",
         32,
         3,
         Pixels::colour,
         0,
         3,
         3,
         20,
         {0, 0, 0, 255, 255, 255, 255, 255, 255, 0, 0, 255, 10, 20, 30, 0, 40, 40, 40, 255}},
        {"32-bit, two-level: foreground and background colours",
         32,
         3,
         Pixels::two_level,
         1,
         2,
         3,
         20,
         {1,    2, 3, 255, 250, 251, 252, 255, 1,   2,   3,   255, 0x2A, 0x4E,
          0x57, 0, 1, 2,   3,   255, 250, 251, 252, 255, 1,   2,   3,    255,
          1,    2, 3, 255, 1,   2,   3,   255, 250, 251, 252, 255}},
        {"8-bit, nearest colour table entries",
         8,
         1,
         Pixels::colour,
         1,
         2,
         3,
         8,
         {1, 0, 2, 254, 1, 0, 0, 0, 0, 1, 3, 4, 0, 0, 0, 0}},
        {"8-bit, two-level: foreground and background codes",
         8,
         1,
         Pixels::two_level,
         1,
         3,
         3,
         8,
         {9, 0, 9, 254, 9, 0, 0, 0}},
        {"2-bit, top lines",
         2,
         1,
         Pixels::colour,
         1,
         2,
         3,
         8,
         {1, 2, 1, 0, 1, 0, 0, 0, 2, 1, 1, 1, 2, 0, 0, 0}},
        {"2-bit, bottom lines: rows counted upwards",
         2,
         1,
         Pixels::colour,
         1,
         0,
         1,
         8,
         {1, 1, 2, 2, 0, 0, 0, 0, 2, 1, 2, 1, 2, 0, 0, 0}},
        {"1-bit, packed from the left, rows of 4 bytes",
         1,
         0,
         Pixels::colour,
         1,
         2,
         3,
         4,
         {0xA8, 0, 0, 0, 0x70, 0, 0, 0}},
    };
    const Bytes table = colour_table();
    for (const Format_Case& c : cases) {
        // Each case starts from a fresh source, so the forced transparency flag and the delivery
        // log do not carry over.
        ZT_Png_Image_Source source(fixture, c.pixels);
        // Overwrites what the loader found, so the same fixture serves both the keyed and the
        // unkeyed 32-bit case.
        source.record().has_transparency = c.transparency_flag;
        ZT_Image_Strip_Request request =
            request_for(source.record(), c.bits, c.storage, c.first_row, c.last_row);
        set_values(request, c.bits);
        // Set for every case, though only the 8-bit colour case needs it. The refusal test shows
        // that an 8-bit request without a table is rejected.
        request.color_table = table.data();

        const Fetched_Strip strip(source.record(), request);
        ASSERT_NE(strip.get(), nullptr) << c.name;
        // On failure, the refusal text of the last delivery says why the source turned the request
        // down.
        EXPECT_EQ(strip->request_status, 0) << c.name << ": " << source.deliveries().back().refusal;
        EXPECT_EQ(strip->delivery_status, 0) << c.name;
        EXPECT_EQ(strip->stride, c.stride) << c.name;
        EXPECT_EQ(strip.bytes(), c.bytes) << c.name;
    }
}

TEST(PngImageSource, PixelsOutsideTheClipPointsComeTransparent) {
    ZT_Png_Image_Source source(fixture);
    source.set_origin(100, 50); // columns 100 .. 104, rows 50 .. 53
    source.place(10, 20);       // bottom-left pixel on device (10, 20)
    // Device columns 10 and 11 of rows 22 and 23 (the top two lines), and
    // a second contour holding the single point of column 14, row 23.
    const std::vector<std::int32_t> points{10, 22, 11, 22, 11, 23, 10, 23, 14, 23};
    const std::vector<std::int32_t> sizes{4, 1};
    // Rows are given in image coordinates after the origin shift, not counted from 0.
    ZT_Image_Strip_Request request = request_for(source.record(), 2, 1, 52, 53);
    set_values(request, 2);
    request.clip_points = points.data();
    request.clip_contour_count = 2;
    request.clip_contour_sizes = sizes.data();

    const Fetched_Strip strip(source.record(), request);
    ASSERT_NE(strip.get(), nullptr);
    // Columns 100 and 101 keep their fixture values (1, 2 in row 53 and 2, 1 in row 52), and
    // columns 102 and 103 get the transparent code 0. Column 104 is foreground in row 53, where
    // the single point lies, and transparent in row 52.
    EXPECT_EQ(strip.bytes(), (Bytes{1, 2, 0, 0, 1, 0, 0, 0, 2, 1, 0, 0, 0, 0, 0, 0}));
}

TEST(PngImageSource, RefusesRequestsTheDeviceGotWrong) {
    struct Case {
        const char* name;
        void (*spoil)(ZT_Image_Strip_Request&);
    };
    // One contour of four points, used only to set clip points while the sizes stay null.
    static const std::int32_t clip[] = {0, 0, 1, 1};
    const std::vector<Case> cases = {
        {"source id not copied", [](ZT_Image_Strip_Request& r) { r.source_id ^= 1; }},
        {"transform not copied", [](ZT_Image_Strip_Request& r) { r.transform.m[2] += 1; }},
        {"source flags not copied", [](ZT_Image_Strip_Request& r) { r.source_flags = 3; }},
        {"scale not 1", [](ZT_Image_Strip_Request& r) { r.scale = 0.5; }},
        {"areas differ", [](ZT_Image_Strip_Request& r) { r.valid_area.last_row = 2; }},
        {"serial 0", [](ZT_Image_Strip_Request& r) { r.serial = 0; }},
        {"strip number past the count", [](ZT_Image_Strip_Request& r) { r.strip_number = 2; }},
        {"rows above the image",
         [](ZT_Image_Strip_Request& r) { r.area.last_row = r.valid_area.last_row = 4; }},
        {"rows reversed",
         [](ZT_Image_Strip_Request& r) {
             r.area.first_row = r.valid_area.first_row = 3;
             // The first row comes after the last row, though each lies inside 0 .. 3.
             r.area.last_row = r.valid_area.last_row = 2;
         }},
        {"columns outside",
         [](ZT_Image_Strip_Request& r) { r.area.right = r.valid_area.right = 5; }},
        {"unknown storage code", [](ZT_Image_Strip_Request& r) { r.storage_code = 2; }},
        {"bits that do not fit the storage",
         [](ZT_Image_Strip_Request& r) {
             r.bits_per_pixel = 8;
             r.storage_code = 3;
         }},
        {"8-bit without colour table",
         [](ZT_Image_Strip_Request& r) {
             r.bits_per_pixel = 8;
             r.storage_code = 1;
         }},
        {"clip points without sizes", [](ZT_Image_Strip_Request& r) { r.clip_points = clip; }},
    };
    for (const Case& c : cases) {
        ZT_Png_Image_Source source(fixture);
        // A valid request for the whole 5 x 4 image at 32 bits, which each case then spoils in one
        // way.
        ZT_Image_Strip_Request request = request_for(source.record(), 32, 3, 0, 3);
        c.spoil(request);
        const Fetched_Strip strip(source.record(), request);
        ASSERT_NE(strip.get(), nullptr) << c.name;
        EXPECT_EQ(strip->request_status, ZT_Image_Strip::status_bad_request) << c.name;
        EXPECT_EQ(strip->data, nullptr) << c.name;
        // A refused request gets no data and leaves a non-empty refusal text in the delivery log.
        EXPECT_FALSE(source.deliveries().back().refusal.empty()) << c.name;
    }
}

TEST(PngImageSource, StripsStayWithinTheByteLimitUnlessOneRow) {
    // 32-bit rows of 4000 bytes: 131 rows fit in 524288 bytes, 132 do not.
    ZT_Png_Image_Source wide(1000, 300, Bytes(1000 * 300 * 4, 7));
    // Rows 169 .. 299 are 131 rows, and 131 x 4000 = 524000 bytes. Rows 168 .. 299 are 132 rows,
    // and 528000 bytes is over 524288.
    const Fetched_Strip fits(wide.record(), request_for(wide.record(), 32, 3, 169, 299));
    EXPECT_EQ(fits->request_status, 0);
    EXPECT_EQ(fits->rows, 131);
    const Fetched_Strip too_many(wide.record(), request_for(wide.record(), 32, 3, 168, 299));
    EXPECT_EQ(too_many->request_status, ZT_Image_Strip::status_bad_request);

    // A row of 140000 pixels is 560000 bytes, which alone is past the limit, yet a one-row strip
    // is still delivered.
    ZT_Png_Image_Source very_wide(140000, 2, Bytes(140000 * 2 * 4, 7));
    const Fetched_Strip one_row(very_wide.record(), request_for(very_wide.record(), 32, 3, 1, 1));
    EXPECT_EQ(one_row->request_status, 0) << "a single row of 560000 bytes is delivered";
}

TEST(PngImageSource, ChecksTheBusyFlagAndTheReturnOfEveryStrip) {
    ZT_Png_Image_Source source(fixture);
    ZT_Image_Source& record = source.record();
    const ZT_Image_Strip_Request request = request_for(record, 32, 3, 0, 3);

    record.busy = 0; // the device forgot to set it
    // Calls the provider hook directly instead of through Fetched_Strip, so the release calls
    // below can pass a chosen context.
    ZT_Image_Strip* strip = record.provider(&request, record.user_data, &record.context);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(source.strips_out(), 1u);
    void* context = record.context;
    // Releasing with a wrong context is recorded as a fault but still takes the strip back, which
    // is why strips_out drops to 0.
    record.release(strip, record.user_data, reinterpret_cast<void*>(1)); // busy still 0: fine
    EXPECT_EQ(source.strips_out(), 0u);
    // A second release of the same strip is recorded as a strip that was not handed out.
    record.release(strip, record.user_data, context);

    // Faults are logged in the order the three calls above made them.
    const std::vector<std::string> expected{"provider called with the busy flag clear",
                                            "release with another context than the provider's",
                                            "release of a strip not handed out"};
    EXPECT_EQ(source.faults(), expected);
}

TEST(PngImageSource, InjectedFailures) {
    struct Case {
        const char* name;
        ZT_Png_Image_Source::Failure failure;
        bool strip;
        std::int16_t request_status, delivery_status;
    };
    using Failure = ZT_Png_Image_Source::Failure;
    const std::vector<Case> cases = {
        {"no strip", Failure::no_strip, false, 0, 0},
        {"request status", Failure::bad_request_status, true, 1, 0},
        {"delivery status", Failure::delivery_status, true, 0, 2},
    };
    for (const Case& c : cases) {
        ZT_Png_Image_Source source(fixture);
        // The second delivery from this source fails in the chosen way, and the first is left
        // untouched.
        source.fail_strip(2, c.failure);
        const ZT_Image_Strip_Request request = request_for(source.record(), 32, 3, 0, 3);
        {
            const Fetched_Strip first(source.record(), request);
            EXPECT_EQ(first->request_status, 0) << c.name;
        }
        const Fetched_Strip second(source.record(), request);
        ASSERT_EQ(second.get() != nullptr, c.strip) << c.name;
        if (c.strip) {
            EXPECT_EQ(second->request_status, c.request_status) << c.name;
            EXPECT_EQ(second->delivery_status, c.delivery_status) << c.name;
        }
        // Injected failures are not logged as device faults.
        EXPECT_TRUE(source.faults().empty()) << c.name;
    }
}

TEST(PngImageSource, ShowsItselfAsASharedImageOfKind8) {
    ZT_Png_Image_Source source(fixture);
    // Through the shared-image view, the source appears as an image-source kind whose data points
    // back at the record.
    const ZT_Shared_Image_Data* data = source.shared_image().data;
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->kind, ZT_Shared_Image_Data::kind_image_source);
    EXPECT_EQ(data->source, &source.record());
    EXPECT_EQ(data->height, 4);
    // right and bottom are the last column and row of the 5 x 4 fixture, 4 and 3.
    EXPECT_EQ(source.record().right, 4);
    EXPECT_EQ(source.record().bottom, 3);
}

TEST(PngImageSource, UnreadableFilesAreErrors) {
    struct Case {
        const char* name;
        std::string path;
        std::int32_t code;
    };
    // Load errors throw ZT_Error with code 105 for a file that cannot be opened and 106 for one
    // that is not a PNG.
    const std::vector<Case> cases = {
        {"missing file", fixture + ".missing", 105},
        {"not a PNG file", VELKO_SOURCE_DIR "/tests/platform/render/CMakeLists.txt", 106},
    };
    for (const Case& c : cases) {
        try {
            ZT_Png_Image_Source source(c.path);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ZT_Error& error) {
            EXPECT_EQ(error.get_code(), c.code) << c.name;
        }
    }
    // A 2 x 2 image at 4 bytes per pixel needs 16 bytes, one more than given.
    EXPECT_THROW(ZT_Png_Image_Source(2, 2, Bytes(15)), ZT_Error) << "sizes and bytes disagree";
}

} // namespace
