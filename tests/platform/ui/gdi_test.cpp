// GDI into memory bitmaps, palettes, and an owner-drawn list entry painted
// through WM_DRAWITEM.
#include <gtest/gtest.h>

#include "ui_test_support.h"

namespace automation = win32::automation;

namespace {

// A memory DC with a bitmap selected, released with the object.
struct MemoryCanvas {
    // The screen DC comes first because members are set up in declaration order: dc and then
    // bitmap, in the constructor, are both made compatible with it.
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap;
    // previous holds the bitmap the fresh DC came with. Putting it back in the destructor before
    // DeleteObject is what lets the bitmap be deleted, since a selected bitmap refuses deletion.
    HGDIOBJ previous;
    MemoryCanvas(int width, int height)
        : bitmap(CreateCompatibleBitmap(screen, width, height)),
          previous(SelectObject(dc, bitmap)) {}
    ~MemoryCanvas() {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
    }
};

} // namespace

TEST(Gdi, RectanglesTextAndFocusFrameOnAMemoryBitmap) {
    MemoryCanvas canvas(40, 20);
    RECT all{0, 0, 40, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    EXPECT_TRUE(FillRect(canvas.dc, &all, red));
    // (39, 19) is the last pixel of the 40 by 20 bitmap, so this shows the fill reached the far
    // corner.
    EXPECT_EQ(GetPixel(canvas.dc, 39, 19), RGB(255, 0, 0));
    EXPECT_FALSE(DeleteObject(canvas.bitmap)) << "a selected bitmap cannot be deleted";
    // DeleteObject on a stock brush reports success, and the same black brush is still used for
    // the frame below.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH))) << "stock objects stay";

    RECT inner{2, 2, 10, 10};
    FrameRect(canvas.dc, &inner, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // FrameRect draws a one-pixel border. (2, 5) lies on the left edge of inner and turns black,
    // while (5, 5) is inside and keeps the red fill.
    EXPECT_EQ(GetPixel(canvas.dc, 2, 5), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(canvas.dc, 5, 5), RGB(255, 0, 0));

    DrawFocusRect(canvas.dc, &all);
    // The focus frame is XOR-drawn, so red (255, 0, 0) at the corner becomes (0, 255, 255), and a
    // second call XORs it back.
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(0, 255, 255)) << "the focus frame inverts";
    DrawFocusRect(canvas.dc, &all);
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(255, 0, 0)) << "drawn twice it is gone";

    SIZE whole{}, r{}, ed{};
    ASSERT_TRUE(GetTextExtentPoint32W(canvas.dc, u"Red", 3, &whole));
    GetTextExtentPoint32W(canvas.dc, u"R", 1, &r);
    GetTextExtentPoint32W(canvas.dc, u"ed", 2, &ed);
    EXPECT_EQ(whole.cx, r.cx + ed.cx) << "advances add up, without kerning";
    SIZE narrow{};
    GetTextExtentPoint32W(canvas.dc, u"l", 1, &narrow);
    EXPECT_GT(r.cx, narrow.cx) << "a proportional face: R is wider than l";
    // 13 is the line height of the face in use, and the ink scan below walks exactly these 13
    // rows.
    EXPECT_EQ(whole.cy, 13);
    SetTextColor(canvas.dc, RGB(0, 0, 255));
    SetBkColor(canvas.dc, RGB(255, 255, 255));
    RECT clip{20, 0, 40, 20};
    // Blue on white, drawn at x 20 and clipped to the right half. ETO_OPAQUE paints the whole clip
    // rectangle white before the glyph goes on.
    ExtTextOutW(canvas.dc, 20, 0, ETO_OPAQUE | ETO_CLIPPED, &clip, u"I", 1, nullptr);
    SIZE i{};
    GetTextExtentPoint32W(canvas.dc, u"I", 1, &i);
    int ink = 0;
    // Every pixel in the I's cell, x from 20 to 20 + i.cx and rows 0 to 12, must be text blue or
    // background white, and the blue ones are counted as ink.
    for (int y = 0; y < 13; ++y)
        for (int x = 20; x < 20 + i.cx; ++x) {
            COLORREF pixel = GetPixel(canvas.dc, x, y);
            ink += pixel == RGB(0, 0, 255);
            EXPECT_TRUE(pixel == RGB(0, 0, 255) || pixel == RGB(255, 255, 255))
                << "text colour on the opaque background at " << x << ", " << y;
        }
    EXPECT_GE(ink, 7) << "the stem of the I";
    EXPECT_EQ(GetPixel(canvas.dc, 39, 19), RGB(255, 255, 255)) << "ETO_OPAQUE fills the rect";
    // x 41 is past the 40-pixel width, so GetPixel gives CLR_INVALID rather than a colour.
    EXPECT_EQ(GetPixel(canvas.dc, 41, 0), CLR_INVALID);
    DeleteObject(red);
}

TEST(Gdi, MissingFaceFileFallsBackToTheBuiltInFont) {
    // With the face file missing, the built-in font is used, and its fixed advance makes "Red" 3 ×
    // 6 = 18 pixels wide.
    automation::set_font_file("/nonexistent/face.ttf");
    MemoryCanvas canvas(20, 13);
    SIZE extent{};
    GetTextExtentPoint32W(canvas.dc, u"Red", 3, &extent);
    EXPECT_EQ(extent.cx, 18) << "six pixels a character";
    SetTextColor(canvas.dc, RGB(0, 0, 255));
    TextOutW(canvas.dc, 0, 0, u"I", 1);
    EXPECT_EQ(GetPixel(canvas.dc, 2, 3), RGB(0, 0, 255)) << "the top of the I";
    EXPECT_EQ(GetPixel(canvas.dc, 0, 3), RGB(255, 255, 255));
    // An empty path brings the normal face back, which also leaves the setting as later tests
    // expect it.
    automation::set_font_file("");
    GetTextExtentPoint32W(canvas.dc, u"Red", 3, &extent);
    EXPECT_NE(extent.cx, 18) << "the face is back";
}

TEST(Gdi, DisplayIsTrueColourUnlessSetUpAsPaletteBased) {
    HDC screen = GetDC(nullptr);
    PALETTEENTRY entries[256];
    // By default the screen is 32-bit true colour: no system palette entries come back and
    // RC_PALETTE is clear.
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries), 0u);
    EXPECT_EQ(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL), 32);

    // The same queries then report a 256-entry palette. The switch is turned off again before the
    // DC is released, so later tests see true colour.
    automation::set_palette_display(true);
    EXPECT_EQ(GetSystemPaletteEntries(screen, 0, 256, entries), 256u);
    EXPECT_EQ(GetDeviceCaps(screen, SIZEPALETTE), 256);
    EXPECT_NE(GetDeviceCaps(screen, RASTERCAPS) & RC_PALETTE, 0);
    EXPECT_EQ(entries[255].peRed, 255);
    EXPECT_EQ(entries[0].peGreen, 0);
    automation::set_palette_display(false);
    ReleaseDC(nullptr, screen);
}

TEST(Gdi, PaletteRelativeColoursResolveThroughTheSelectedPalette) {
    MemoryCanvas canvas(4, 4);
    RECT all{0, 0, 4, 4};
    // PALETTERGB marks the colour palette-relative. With no palette of the test's own selected, it
    // comes back as the exact RGB.
    HBRUSH brush = CreateSolidBrush(PALETTERGB(250, 10, 10));
    FillRect(canvas.dc, &all, brush);
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(250, 10, 10)) << "no palette: the colour itself";

    // LOGPALETTE declares a single entry, so this struct lays out the same version, count and
    // entry fields with room for two, and is cast for CreatePalette.
    struct {
        WORD version = 0x300;
        WORD count = 2;
        PALETTEENTRY entries[2] = {{200, 0, 0, PC_NOCOLLAPSE}, {0, 0, 200, PC_NOCOLLAPSE}};
    } logical;
    HPALETTE palette = CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
    ASSERT_NE(palette, nullptr);
    HPALETTE old = SelectPalette(canvas.dc, palette, FALSE);
    FillRect(canvas.dc, &all, brush);
    // (250, 10, 10) is nearer to entry 0, (200, 0, 0), than to entry 1, (0, 0, 200), so the fill
    // takes entry 0's red.
    EXPECT_EQ(GetPixel(canvas.dc, 0, 0), RGB(200, 0, 0)) << "nearest palette entry";
    // PALETTEINDEX picks entry 1 directly, by position rather than by colour.
    SetPixel(canvas.dc, 1, 1, PALETTEINDEX(1));
    EXPECT_EQ(GetPixel(canvas.dc, 1, 1), RGB(0, 0, 200));
    // The old palette is selected back before the delete, so the DC no longer holds the new one
    // when it goes.
    SelectPalette(canvas.dc, old, FALSE);
    EXPECT_TRUE(DeleteObject(palette));
    DeleteObject(brush);
    // A version word other than 0x300 makes CreatePalette refuse the palette and return nullptr.
    LOGPALETTE bad{0x200, 1, {{0, 0, 0, 0}}};
    EXPECT_EQ(CreatePalette(&bad), nullptr);
}

namespace {

// Paints an entry as the colour lists do: a swatch, then the text after it.
INT_PTR CALLBACK colour_list_owner(HWND, UINT message, WPARAM, LPARAM lParam) {
    // Returning TRUE from WM_INITDIALOG lets the dialog set its default focus. Any message other
    // than WM_DRAWITEM returns FALSE and is left to default handling.
    if (message == WM_INITDIALOG)
        return TRUE;
    if (message != WM_DRAWITEM)
        return FALSE;
    auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
    // itemID is -1 when there is no entry to paint, as with an empty list, and then nothing is
    // drawn.
    if (item->itemID == static_cast<UINT>(-1))
        return TRUE;
    bool disabled = item->itemState & ODS_DISABLED;
    // A disabled entry gets grey text on the button-face colour; otherwise it gets window text on
    // the window colour. The render test checks both.
    SetTextColor(item->hDC, GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    SetBkColor(item->hDC, GetSysColor(disabled ? COLOR_BTNFACE : COLOR_WINDOW));
    WCHAR text[32];
    // The text is read back from the combo box itself, which keeps the strings of its entries.
    // length is the number of characters copied.
    int length = static_cast<int>(
        SendMessageW(item->hwndItem, CB_GETLBTEXT, item->itemID, reinterpret_cast<LPARAM>(text)));
    RECT r = item->rcItem;
    // s is the side of the square swatch. For a 15-pixel item, s = 15 - 4 = 11, the swatch spans 2
    // to 13 inside the item, and the text starts at 11 + 5 = 16.
    int s = r.bottom - r.top - 4;
    // The text goes first, with ETO_OPAQUE over the whole item, so that the swatch painted after
    // it is not covered by the background.
    ExtTextOutW(item->hDC, r.left + s + 5, r.top, ETO_OPAQUE | ETO_CLIPPED, &r, text, length,
                nullptr);
    RECT swatch{r.left + 2, r.top + 2, r.left + 2 + s, r.bottom - 2};
    // itemData holds an RGB value. OR-ing in 0x02000000 makes it palette-relative, as PALETTERGB
    // does.
    HBRUSH brush = CreateSolidBrush(0x02000000 | static_cast<COLORREF>(item->itemData));
    FillRect(item->hDC, &swatch, brush);
    FrameRect(item->hDC, &swatch, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    DeleteObject(brush);
    return TRUE;
}

} // namespace

TEST(Gdi, OwnerDrawnEntryIsPaintedByTheParent) {
    HWND dialog = CreateDialogParamW(ui_test::driver_templates(), MAKEINTRESOURCEW(101), nullptr,
                                     colour_list_owner, 0);
    ASSERT_NE(dialog, nullptr);
    // Control 1004 of template 101 is the owner-drawn combo box whose WM_DRAWITEM messages reach
    // colour_list_owner.
    HWND list = GetDlgItem(dialog, 1004);
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"White"));
    SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(u"Red"));
    // Entry 1 gets red as its item data, and the owner paints that as the swatch colour.
    SendMessageW(list, CB_SETITEMDATA, 1, RGB(255, 0, 0));
    SendMessageW(list, CB_SETCURSEL, 1, 0);
    EXPECT_EQ(ui_test::text_of(list), u"Red") << "an owner-drawn list keeps its strings";

    automation::Image image = automation::render(list);
    ASSERT_GT(image.width, 20);
    // Field at (3, 3) inside the list; swatch from (5, 5), item height 15.
    EXPECT_EQ(image.at(9, 9), 0xFF0000u) << "inside the swatch";
    // The swatch starts at the field's (3, 3) plus the owner's 2-pixel inset, which is (5, 5), on
    // its black frame. With s = 11 it reaches 16, so (9, 9) is inside it.
    EXPECT_EQ(image.at(5, 5), 0x000000u) << "the swatch's frame";
    EXPECT_EQ(image.at(image.width - 3, image.height / 2), 0xF0F0F0u) << "the drop button";

    // Disabling the list makes the owner see ODS_DISABLED, so the repaint uses grey text on the
    // button face.
    EnableWindow(list, FALSE);
    image = automation::render(list);
    EXPECT_EQ(image.at(24, 4), 0xF0F0F0u) << "a disabled entry on the button face";
    // The text starts at field left 3 + 16 = 19. Pixels of the expected grey are counted over a
    // 13-row band from there.
    int grey = 0;
    for (int y = 3; y < 3 + 13; ++y)
        for (int x = 19; x < 40; ++x)
            grey += image.at(x, y) == 0x6D6D6Du;
    EXPECT_GT(grey, 10) << "in grey text";
    DestroyWindow(dialog);
}
