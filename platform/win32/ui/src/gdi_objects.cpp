/*
 * Keeps every GDI object and device context in process-wide maps keyed by handles from
 * next_handle_value, and creates stock objects and system-colour brushes on first request, caching
 * them for reuse. select_into counts how many DCs hold each object, which lets DeleteObject refuse
 * a selected object and SelectObject refuse a bitmap held by another DC. A window DC draws onto
 * its top-level window's shared surface, offset to the window's client area and clipped to it and
 * to the client areas of its parents. A memory DC draws on nothing until a bitmap is selected,
 * then onto that bitmap's surface. Colours resolve through the DC's selected palette.
 */
#include "gdi_objects.h"

#include <map>

#include "text_face.h"
#include "window_geometry.h"
#include "window_object.h"

namespace win32::ui {
namespace {

struct GdiTables {
    std::map<HGDIOBJ, GdiObject> objects;
    std::map<HDC, DeviceContext> dcs;
    std::map<int, HGDIOBJ> stock;
    std::map<int, HGDIOBJ> system_brushes;
};

GdiTables& tables() {
    // Allocated once and never deleted, so the tables stay usable during static destruction.
    static auto* instance = new GdiTables;
    return *instance;
}

// An unknown index gives null and is not cached. BLACK_PEN keeps the default colour 0, and fonts
// carry only a height.
HGDIOBJ make_stock(int index) {
    GdiObject object = GdiObject::of(GdiKind::brush);
    object.stock = true;
    switch (index) {
    case WHITE_BRUSH:
        object.color = RGB(255, 255, 255);
        break;
    case LTGRAY_BRUSH:
        object.color = RGB(192, 192, 192);
        break;
    case GRAY_BRUSH:
        object.color = RGB(128, 128, 128);
        break;
    case DKGRAY_BRUSH:
        object.color = RGB(64, 64, 64);
        break;
    case BLACK_BRUSH:
        object.color = RGB(0, 0, 0);
        break;
    case NULL_BRUSH:
        object.hollow = true;
        break;
    case WHITE_PEN:
        object.kind = GdiKind::pen;
        object.color = RGB(255, 255, 255);
        break;
    case BLACK_PEN:
        object.kind = GdiKind::pen;
        break;
    case NULL_PEN:
        object.kind = GdiKind::pen;
        object.hollow = true;
        break;
    case SYSTEM_FONT:
    case DEFAULT_GUI_FONT:
        object.kind = GdiKind::font;
        object.font.lfHeight = text::line_height;
        break;
    case DEFAULT_PALETTE:
        object.kind = GdiKind::palette;
        object.entries = default_palette_entries();
        break;
    default:
        return nullptr;
    }
    return add_object(std::move(object));
}

// Moves one selection count from the slot's old object to the new one; null or unknown handles are
// skipped.
void select_into(HGDIOBJ& slot, HGDIOBJ object) {
    if (GdiObject* old = find_object(slot))
        --old->selections;
    slot = object;
    if (GdiObject* now = find_object(object))
        ++now->selections;
}

} // namespace

GdiObject* find_object(HGDIOBJ handle) {
    auto& objects = tables().objects;
    auto it = objects.find(handle);
    return it == objects.end() ? nullptr : &it->second;
}

HGDIOBJ add_object(GdiObject object) {
    HGDIOBJ handle = reinterpret_cast<HGDIOBJ>(next_handle_value());
    tables().objects.emplace(handle, std::move(object));
    return handle;
}

DeviceContext* find_dc(HDC dc) {
    auto& dcs = tables().dcs;
    auto it = dcs.find(dc);
    return it == dcs.end() ? nullptr : &it->second;
}

HDC add_dc(DeviceContext dc) {
    HDC handle = reinterpret_cast<HDC>(next_handle_value());
    // The DC is stored before the defaults are selected, so the selection counts attach to the
    // stored slots.
    auto [it, added] = tables().dcs.emplace(handle, DeviceContext{});
    DeviceContext& stored = it->second;
    stored = std::move(dc);
    // A new DC starts with a white brush, a black pen, the system font and the default palette,
    // and no bitmap.
    select_into(stored.brush, GetStockObject(WHITE_BRUSH));
    select_into(stored.pen, GetStockObject(BLACK_PEN));
    select_into(stored.font, GetStockObject(SYSTEM_FONT));
    select_into(stored.palette, GetStockObject(DEFAULT_PALETTE));
    return handle;
}

void remove_dc(HDC handle) {
    DeviceContext* dc = find_dc(handle);
    if (!dc)
        return;
    // Every slot, including the bitmap, is deselected so the objects' counts fall back before the
    // DC goes.
    for (HGDIOBJ* slot : {&dc->brush, &dc->pen, &dc->font, &dc->bitmap, &dc->palette})
        select_into(*slot, nullptr);
    tables().dcs.erase(handle);
}

HDC window_dc(HWND hwnd) {
    Window* window = find_window(hwnd);
    if (!window)
        return nullptr;
    Window& top = top_level_of(*window);
    int width = top.rect.right - top.rect.left;
    int height = top.rect.bottom - top.rect.top;
    // A changed window size replaces the surface with a fresh one filled with the button face, and
    // what was drawn before is lost.
    if (!top.surface || top.surface->width != width || top.surface->height != height)
        top.surface =
            std::make_shared<Surface>(width, height, pixel_of(GetSysColor(COLOR_BTNFACE)));

    POINT top_origin = window_origin_on_screen(top);
    DeviceContext dc;
    dc.window = hwnd;
    dc.target = top.surface;
    // The client areas of the window and of every parent bound what it draws.
    RECT clip = top.surface->bounds();
    // Walks from the window up through its parents while each is a child, narrowing the clip; only
    // the first step sets the origin.
    for (Window* w = window; w; w = w->is_child() ? find_window(w->parent) : nullptr) {
        POINT origin = client_origin_on_screen(*w);
        RECT client;
        GetClientRect(w->handle, &client);
        OffsetRect(&client, origin.x - top_origin.x, origin.y - top_origin.y);
        clip = intersect(clip, client);
        if (w == window)
            dc.origin = POINT{client.left, client.top};
    }
    dc.clip = clip;
    return add_dc(std::move(dc));
}

std::uint32_t resolve_color(const DeviceContext& dc, COLORREF color) {
    const GdiObject* palette = find_object(dc.palette);
    const std::vector<PALETTEENTRY>& entries =
        palette ? palette->entries : default_palette_entries();
    // High byte 1 is a palette index: the low 16 bits, with out-of-range indices falling back to
    // entry 0. High byte 2 matches the nearest entry only in a non-stock palette. Any other value
    // uses its low 24 bits as RGB.
    switch (color >> 24) {
    case 0x01: {
        std::size_t index = color & 0xFFFF;
        const PALETTEENTRY& e = entries[index < entries.size() ? index : 0];
        return pixel_of(RGB(e.peRed, e.peGreen, e.peBlue));
    }
    case 0x02:
        if (palette && !palette->stock) {
            UINT index = GetNearestPaletteIndex(static_cast<HPALETTE>(dc.palette), color);
            const PALETTEENTRY& e = entries[index];
            return pixel_of(RGB(e.peRed, e.peGreen, e.peBlue));
        }
        return pixel_of(color & 0xFFFFFF);
    default:
        return pixel_of(color & 0xFFFFFF);
    }
}

bool brush_color(const DeviceContext& dc, HBRUSH brush, std::uint32_t& pixel) {
    auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Handle values 1 to COLOR_INFOBK + 1 stand for system colours plus one, so
    // (HBRUSH)(COLOR_WINDOW + 1) gives GetSysColor(COLOR_WINDOW).
    if (value >= 1 && value <= COLOR_INFOBK + 1) {
        pixel = pixel_of(GetSysColor(static_cast<int>(value - 1)));
        return true;
    }
    const GdiObject* object = find_object(brush);
    if (!object || object->kind != GdiKind::brush || object->hollow)
        return false;
    pixel = resolve_color(dc, object->color);
    return true;
}

} // namespace win32::ui

using namespace win32::ui;

extern "C" HGDIOBJ GetStockObject(int index) {
    auto& stock = tables().stock;
    auto it = stock.find(index);
    if (it != stock.end())
        return it->second;
    // A null result for an unknown index is not cached, so each later call tries again.
    HGDIOBJ handle = make_stock(index);
    if (handle)
        stock.emplace(index, handle);
    return handle;
}

extern "C" DWORD GetSysColor(int index) {
    // A fixed palette of system colours; any unlisted index gives black.
    switch (index) {
    case COLOR_SCROLLBAR:
        return RGB(200, 200, 200);
    case COLOR_BACKGROUND:
        return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION:
        return RGB(153, 180, 209);
    case COLOR_INACTIVECAPTION:
        return RGB(191, 205, 219);
    case COLOR_MENU:
        return RGB(240, 240, 240);
    case COLOR_WINDOW:
        return RGB(255, 255, 255);
    case COLOR_WINDOWFRAME:
        return RGB(100, 100, 100);
    case COLOR_MENUTEXT:
        return RGB(0, 0, 0);
    case COLOR_WINDOWTEXT:
        return RGB(0, 0, 0);
    case COLOR_CAPTIONTEXT:
        return RGB(0, 0, 0);
    case COLOR_ACTIVEBORDER:
        return RGB(180, 180, 180);
    case COLOR_INACTIVEBORDER:
        return RGB(244, 247, 252);
    case COLOR_APPWORKSPACE:
        return RGB(171, 171, 171);
    case COLOR_HIGHLIGHT:
        return RGB(0, 120, 215);
    case COLOR_HIGHLIGHTTEXT:
        return RGB(255, 255, 255);
    case COLOR_BTNFACE:
        return RGB(240, 240, 240);
    case COLOR_BTNSHADOW:
        return RGB(160, 160, 160);
    case COLOR_GRAYTEXT:
        return RGB(109, 109, 109);
    case COLOR_BTNTEXT:
        return RGB(0, 0, 0);
    case COLOR_INACTIVECAPTIONTEXT:
        return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT:
        return RGB(255, 255, 255);
    case COLOR_3DDKSHADOW:
        return RGB(105, 105, 105);
    case COLOR_3DLIGHT:
        return RGB(227, 227, 227);
    case COLOR_INFOTEXT:
        return RGB(0, 0, 0);
    case COLOR_INFOBK:
        return RGB(255, 255, 225);
    default:
        return 0;
    }
}

extern "C" HBRUSH GetSysColorBrush(int index) {
    if (index < 0 || index > COLOR_INFOBK)
        return nullptr;
    auto& brushes = tables().system_brushes;
    auto it = brushes.find(index);
    if (it != brushes.end())
        return static_cast<HBRUSH>(it->second);
    // These brushes are marked stock, so DeleteObject leaves them alive and the cache stays valid.
    GdiObject object = GdiObject::of(GdiKind::brush);
    object.stock = true;
    object.color = GetSysColor(index);
    HGDIOBJ handle = add_object(std::move(object));
    brushes.emplace(index, handle);
    return static_cast<HBRUSH>(handle);
}

extern "C" HBRUSH CreateSolidBrush(COLORREF color) {
    GdiObject object = GdiObject::of(GdiKind::brush);
    object.color = color;
    return static_cast<HBRUSH>(add_object(std::move(object)));
}

extern "C" HFONT CreateFontIndirectW(const LOGFONTW* font) {
    if (!font) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject object = GdiObject::of(GdiKind::font);
    object.font = *font;
    return static_cast<HFONT>(add_object(std::move(object)));
}

extern "C" HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    // The DC is only checked for existence; sizes from 0 to 16384 are accepted and the bitmap
    // starts black.
    if (!find_dc(dc) || width < 0 || height < 0 || width > 16384 || height > 16384) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject object = GdiObject::of(GdiKind::bitmap);
    object.pixels = std::make_shared<Surface>(width, height, 0x000000);
    return static_cast<HBITMAP>(add_object(std::move(object)));
}

extern "C" HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
    DeviceContext* dc = find_dc(handle);
    GdiObject* selected = find_object(object);
    if (!dc || !selected) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Returns the handle the slot held before, which may be null.
    HGDIOBJ previous = nullptr;
    switch (selected->kind) {
    case GdiKind::brush:
        previous = dc->brush;
        select_into(dc->brush, object);
        break;
    case GdiKind::pen:
        previous = dc->pen;
        select_into(dc->pen, object);
        break;
    case GdiKind::font:
        previous = dc->font;
        select_into(dc->font, object);
        break;
    case GdiKind::bitmap:
        // A bitmap is drawn on by one memory DC at a time.
        if (!dc->memory || (selected->selections > 0 && dc->bitmap != object)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        previous = dc->bitmap;
        select_into(dc->bitmap, object);
        // The DC now draws onto the whole bitmap, replacing its previous surface and clip.
        dc->target = selected->pixels;
        dc->clip = selected->pixels->bounds();
        break;
    case GdiKind::palette: // SelectPalette's business
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    return previous;
}

extern "C" HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
    DeviceContext* dc = find_dc(handle);
    if (!dc)
        return nullptr;
    switch (type) {
    case OBJ_PEN:
        return dc->pen;
    case OBJ_BRUSH:
        return dc->brush;
    case OBJ_PAL:
        return dc->palette;
    case OBJ_FONT:
        return dc->font;
    case OBJ_BITMAP:
        return dc->bitmap;
    }
    return nullptr;
}

extern "C" BOOL DeleteObject(HGDIOBJ handle) {
    GdiObject* object = find_object(handle);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // Stock objects report success but stay in the table.
    if (object->stock)
        return TRUE;
    if (object->selections > 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    tables().objects.erase(handle);
    return TRUE;
}

extern "C" HDC GetDC(HWND hwnd) {
    // A null window gives a screen DC with no surface, on which drawing does nothing.
    if (!hwnd) {
        DeviceContext screen;
        return add_dc(std::move(screen));
    }
    if (!checked_window(hwnd))
        return nullptr;
    return window_dc(hwnd);
}

extern "C" int ReleaseDC(HWND, HDC dc) {
    DeviceContext* found = find_dc(dc);
    // Memory DCs are refused here and go through DeleteDC.
    if (!found || found->memory)
        return 0;
    remove_dc(dc);
    return 1;
}

extern "C" HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    Window* window = checked_window(hwnd);
    if (!window || !paint)
        return nullptr;
    // The whole client area is reported to repaint, always with erase.
    window->invalid = false;
    *paint = PAINTSTRUCT{};
    paint->hdc = window_dc(hwnd);
    paint->fErase = TRUE;
    GetClientRect(hwnd, &paint->rcPaint);
    return paint->hdc;
}

extern "C" BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint)
        return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}

extern "C" HDC CreateCompatibleDC(HDC dc) {
    // A null DC is accepted; the new memory DC has no surface until a bitmap is selected.
    if (dc && !find_dc(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    DeviceContext memory;
    memory.memory = true;
    return add_dc(std::move(memory));
}

extern "C" BOOL DeleteDC(HDC dc) {
    DeviceContext* found = find_dc(dc);
    if (!found) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    remove_dc(dc);
    return TRUE;
}

extern "C" int GetDeviceCaps(HDC dc, int index) {
    if (!find_dc(dc)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    // A fixed 1024x768 display at 96 dpi, with palette answers when palette_display() is on and
    // true-colour answers otherwise.
    bool palette = palette_display();
    switch (index) {
    case HORZRES:
        return 1024;
    case VERTRES:
        return 768;
    case BITSPIXEL:
        return palette ? 8 : 32;
    case PLANES:
        return 1;
    case NUMCOLORS:
        return palette ? 20 : -1;
    case RASTERCAPS:
        return RC_BITBLT | (palette ? RC_PALETTE : 0);
    case LOGPIXELSX:
    case LOGPIXELSY:
        return 96;
    case SIZEPALETTE:
        return palette ? 256 : 0;
    case NUMRESERVED:
        return palette ? 20 : 0;
    case COLORRES:
        return palette ? 18 : 24;
    }
    return 0;
}
