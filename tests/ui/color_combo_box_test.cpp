// Drawing one entry of a colour list, checked by pixel.
#include "color_list_fixture.h"

#include <cstdlib>

#include "color_lists.h"
#include "ui_state.h"

namespace {

using color_testing::Color_List_Test;
using color_testing::Memory_Canvas;

// The canvas is larger than the entry, so pixels beside it keep the untouched colour and show the
// clipping.
constexpr int canvas_width = 120;
constexpr int canvas_height = 20;
// An entry 15 pixels high: swatch size s = 11, text from x = 10 + 11 + 5.
constexpr RECT item_rect{10, 2, 110, 17};
// The entry's rect inset by 2 at left and top, 11 pixels square: x 12 to 22, y 4 to 14, right and
// bottom exclusive.
constexpr RECT swatch_rect{12, 4, 23, 15};
constexpr int text_x = 26;
constexpr int text_y = 3; // top + (15 - 13) / 2
// A colour no drawing here uses, so a pixel that still holds it was not drawn.
constexpr COLORREF untouched = 0x00ABCDEF;

void clear(const Memory_Canvas& canvas) {
    HBRUSH brush = CreateSolidBrush(untouched);
    RECT all{0, 0, canvas_width, canvas_height};
    FillRect(canvas.dc(), &all, brush);
    DeleteObject(brush);
}

// Builds the record WM_DRAWITEM would carry and calls DrawItem directly; entry -1 stands for no
// entry and carries item data 0.
void draw(CColorComboBox& list, int entry, UINT state, const Memory_Canvas& canvas) {
    DRAWITEMSTRUCT record{ODT_COMBOBOX,
                          static_cast<UINT>(GetDlgCtrlID(list)),
                          static_cast<UINT>(entry),
                          ODA_DRAWENTIRE,
                          state,
                          list.GetSafeHwnd(),
                          canvas.dc(),
                          item_rect,
                          entry >= 0 ? list.GetItemData(entry) : 0};
    list.DrawItem(&record);
}

// What the text alone gives when drawn where the entry's text belongs.
void expect_text_as_drawn_alone(const Memory_Canvas& drawn, const std::u16string& text,
                                COLORREF ink, COLORREF background) {
    // A reference drawn with the same text, colours, origin and clip on a fresh canvas; the rows 2
    // to 16 from x 24 to 109 must match pixel for pixel.
    Memory_Canvas alone(canvas_width, canvas_height);
    clear(alone);
    SetTextColor(alone.dc(), ink);
    SetBkColor(alone.dc(), background);
    ExtTextOutW(alone.dc(), text_x, text_y, ETO_OPAQUE | ETO_CLIPPED, &item_rect, text.c_str(),
                static_cast<UINT>(text.size()), nullptr);
    int ink_pixels = 0;
    for (int y = item_rect.top; y < item_rect.bottom; ++y)
        for (int x = swatch_rect.right + 1; x < item_rect.right; ++x) {
            ink_pixels += alone.at(x, y) == ink;
            // An ASSERT here leaves only this helper, at the first pixel that differs.
            ASSERT_EQ(drawn.at(x, y), alone.at(x, y)) << "at " << x << ", " << y;
        }
    // More than 10 ink pixels shows text was really drawn, so two blank strips cannot pass as a
    // match.
    EXPECT_GT(ink_pixels, 10);
}

// The swatch's centre pixel, (17, 9).
COLORREF swatch_inside(const Memory_Canvas& canvas) {
    return canvas.at((swatch_rect.left + swatch_rect.right) / 2,
                     (swatch_rect.top + swatch_rect.bottom) / 2);
}

// Checks rows 4 and 14 and columns 12 and 22; the pixel at (13, 5) equal to the centre shows the
// frame is one pixel wide.
void expect_black_frame(const Memory_Canvas& canvas) {
    for (int x = swatch_rect.left; x < swatch_rect.right; ++x) {
        EXPECT_EQ(canvas.at(x, swatch_rect.top), 0x000000u) << x;
        EXPECT_EQ(canvas.at(x, swatch_rect.bottom - 1), 0x000000u) << x;
    }
    for (int y = swatch_rect.top; y < swatch_rect.bottom; ++y) {
        EXPECT_EQ(canvas.at(swatch_rect.left, y), 0x000000u) << y;
        EXPECT_EQ(canvas.at(swatch_rect.right - 1, y), 0x000000u) << y;
    }
    EXPECT_EQ(canvas.at(swatch_rect.left + 1, swatch_rect.top + 1), swatch_inside(canvas))
        << "a frame one pixel wide";
}

} // namespace

// With 0x000000 stored, entries 0, 1, 5 and 7 are White, Red, Blue and Black in 0x00BBGGRR; (10,
// 2) takes the window colour while (110, 2) and (10, 1), just outside the right-exclusive rect,
// keep the untouched colour.
TEST_F(Color_List_Test, EnabledEntryShowsItsNameAfterASwatchOfTheRealColour) {
    CString name;
    FillSwapColorList(swap_, 0x000000, name);
    Memory_Canvas canvas(canvas_width, canvas_height);
    const struct {
        int entry;
        COLORREF swatch;
        std::u16string text;
    } cases[] = {
        {0, 0xFFFFFF, u"White"},
        {1, 0x0000FF, u"Red"},
        {5, 0xFF0000, u"Blue"},
        {7, 0x000000, u"Black"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        clear(canvas);
        draw(swap_, c.entry, 0, canvas);
        EXPECT_EQ(swatch_inside(canvas), c.swatch);
        expect_black_frame(canvas);
        EXPECT_EQ(canvas.at(item_rect.left, item_rect.top), GetSysColor(COLOR_WINDOW))
            << "the opaque text fills the whole entry";
        EXPECT_EQ(canvas.at(item_rect.right, item_rect.top), untouched) << "clipped to the entry";
        EXPECT_EQ(canvas.at(item_rect.left, item_rect.top - 1), untouched);
        expect_text_as_drawn_alone(canvas, c.text, GetSysColor(COLOR_WINDOWTEXT),
                                   GetSysColor(COLOR_WINDOW));
    }
}

// Disabled swaps the background to the button face and the ink to grey text, but the swatch still
// shows the real red.
TEST_F(Color_List_Test, DisabledEntryDrawsGreyTextOnTheButtonFace) {
    CString name;
    FillCompareColorList(compare_, 0x0000FF, name);
    Memory_Canvas canvas(canvas_width, canvas_height);
    clear(canvas);
    draw(compare_, 1, ODS_DISABLED, canvas);
    EXPECT_EQ(canvas.at(item_rect.left, item_rect.top), GetSysColor(COLOR_BTNFACE));
    EXPECT_EQ(swatch_inside(canvas), 0x0000FFu) << "the swatch keeps its colour";
    expect_black_frame(canvas);
    expect_text_as_drawn_alone(canvas, u"Red", GetSysColor(COLOR_GRAYTEXT),
                               GetSysColor(COLOR_BTNFACE));
}

// Entry 8 draws m_nCustomColor as its swatch: -1 from the constructor gives white, and 0x7F123456
// keeps only its low 24 bits, 0x123456.
TEST_F(Color_List_Test, OtherColorsShowsTheCustomColourAndWhiteForNone) {
    CString name;
    FillSwapColorList(swap_, 0x123456, name);
    Memory_Canvas canvas(canvas_width, canvas_height);
    draw(swap_, 8, 0, canvas);
    EXPECT_EQ(swatch_inside(canvas), 0xFFFFFFu) << "custom colour -1";
    swap_.m_nCustomColor = 0x123456;
    draw(swap_, 8, 0, canvas);
    EXPECT_EQ(swatch_inside(canvas), 0x123456u);
    swap_.m_nCustomColor = 0x7F123456;
    draw(swap_, 8, 0, canvas);
    EXPECT_EQ(swatch_inside(canvas), 0x123456u) << "only the low 24 bits";
    expect_text_as_drawn_alone(canvas, u"Other Colors", GetSysColor(COLOR_WINDOWTEXT),
                               GetSysColor(COLOR_WINDOW));
}

// Selected with focus, the corners (10, 2) and (108, 16) read the window colour XOR 0xFFFFFF;
// entry -1 with focus leaves every canvas pixel untouched.
TEST_F(Color_List_Test, FocusFramesTheWholeEntryAndNoEntryDrawsNothing) {
    CString name;
    FillCompareColorList(compare_, 0x0000FF, name);
    Memory_Canvas canvas(canvas_width, canvas_height);
    clear(canvas);
    draw(compare_, 1, ODS_SELECTED | ODS_FOCUS, canvas);
    const COLORREF inverted_window = GetSysColor(COLOR_WINDOW) ^ 0xFFFFFF;
    EXPECT_EQ(canvas.at(item_rect.left, item_rect.top), inverted_window);
    EXPECT_EQ(canvas.at(item_rect.right - 2, item_rect.bottom - 1), inverted_window);
    clear(canvas);
    draw(compare_, 1, ODS_SELECTED, canvas);
    EXPECT_EQ(canvas.at(item_rect.left, item_rect.top), GetSysColor(COLOR_WINDOW))
        << "selected alone gets no highlight";

    clear(canvas);
    draw(compare_, -1, ODS_FOCUS, canvas);
    for (int y = 0; y < canvas_height; ++y)
        for (int x = 0; x < canvas_width; ++x)
            ASSERT_EQ(canvas.at(x, y), untouched) << x << ", " << y;
}

// The screen palette is made once per process: this test makes it in a
// child process of its own.
TEST_F(Color_List_Test, SwatchIsPaletteRelativeWhileTheScreenPaletteIsSelected) {
    // Run as a death test, so the palette is made in the child; exit bit 1 means the swatch missed
    // the nearest palette colour and bit 2 that the old palette was not put back. For 0x123456,
    // red 86, green 52, blue 18, (200, 0, 0) is nearer than (0, 0, 200), so the swatch reads
    // RGB(200, 0, 0).
    CString name;
    FillSwapColorList(swap_, 0x123456, name);
    swap_.m_nCustomColor = 0x123456;
    const auto child = [&] {
        struct {
            // Laid out as a LOGPALETTE header with room for two entries, then passed through a
            // cast.
            WORD version = 0x300;
            WORD count = 2;
            PALETTEENTRY entries[2] = {{200, 0, 0, PC_NOCOLLAPSE}, {0, 0, 200, PC_NOCOLLAPSE}};
        } logical;
        ScreenPalette.create_once(reinterpret_cast<LOGPALETTE*>(&logical));
        Memory_Canvas canvas(canvas_width, canvas_height);
        HGDIOBJ before = GetCurrentObject(canvas.dc(), OBJ_PAL);
        draw(swap_, 8, 0, canvas);
        bool nearest = swatch_inside(canvas) == RGB(200, 0, 0);
        bool restored = GetCurrentObject(canvas.dc(), OBJ_PAL) == before;
        // std::_Exit skips destructors and atexit handlers, so the exit code carries exactly the
        // two bits.
        std::_Exit((nearest ? 0 : 1) | (restored ? 0 : 2));
    };
    EXPECT_EXIT(child(), ::testing::ExitedWithCode(0), "");
}
