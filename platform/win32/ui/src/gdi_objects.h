// GDI objects and device contexts behind their handles.
#pragma once

#include <memory>
#include <vector>

#include "win32/gdi.h"

#include "surface.h"

namespace win32::ui {

enum class GdiKind { brush, pen, bitmap, palette, font };

struct GdiObject {
    static GdiObject of(GdiKind kind) {
        GdiObject object;
        object.kind = kind;
        return object;
    }
    GdiKind kind = GdiKind::brush;
    bool stock = false;
    int selections = 0;                // DCs it is selected into
    COLORREF color = 0;                // brush and pen
    bool hollow = false;               // null brush and pen
    std::shared_ptr<Surface> pixels;   // bitmap
    std::vector<PALETTEENTRY> entries; // palette
    LOGFONTW font{};                   // font description (all draw the one face)
};

struct DeviceContext {
    HWND window = nullptr;           // window DCs: the window drawn on
    std::shared_ptr<Surface> target; // null: nothing is drawn (screen, empty bitmap)
    POINT origin{0, 0};              // logical (0, 0) on the target
    RECT clip{0, 0, 0, 0};           // on the target
    bool memory = false;
    HGDIOBJ brush = nullptr;
    HGDIOBJ pen = nullptr;
    HGDIOBJ font = nullptr;
    HGDIOBJ bitmap = nullptr;
    HGDIOBJ palette = nullptr;
    COLORREF text_color = 0x000000;
    COLORREF bk_color = 0xFFFFFF;
    int bk_mode = OPAQUE;
};

GdiObject* find_object(HGDIOBJ handle);
HGDIOBJ add_object(GdiObject object);
DeviceContext* find_dc(HDC dc);
HDC add_dc(DeviceContext dc);
void remove_dc(HDC dc);

// A DC on a window's client area (the top-level window's surface).
HDC window_dc(HWND hwnd);

// The pixel a COLORREF gives in a DC: palette indices and palette-relative
// colours are resolved through the DC's selected palette.
std::uint32_t resolve_color(const DeviceContext& dc, COLORREF color);
// A brush handle's colour, also for (HBRUSH)(COLOR_x + 1); false for hollow
// or unknown brushes.
bool brush_color(const DeviceContext& dc, HBRUSH brush, std::uint32_t& pixel);

// The palette display seam and the system palette (win32/automation.h).
bool palette_display();
const std::vector<PALETTEENTRY>& system_palette();
std::vector<PALETTEENTRY>& mutable_system_palette();
const std::vector<PALETTEENTRY>& default_palette_entries();

} // namespace win32::ui
