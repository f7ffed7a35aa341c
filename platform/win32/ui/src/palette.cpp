// Logical palettes, the system palette and the display seam.
#include <algorithm>
#include <limits>

#include "win32/automation.h"

#include "gdi_objects.h"

namespace win32::ui {
namespace {

// The system palette has 256 entries; the first ten and the last ten hold the static colours, and
// the 236 between them are free for realized palettes.
constexpr int system_palette_size = 256;
constexpr int static_colors_each_end = 10;

bool& palette_display_flag() {
    static bool flag = false;
    return flag;
}

std::vector<PALETTEENTRY> initial_system_palette() {
    const auto& defaults = default_palette_entries();
    std::vector<PALETTEENTRY> entries(system_palette_size, PALETTEENTRY{0, 0, 0, 0});
    // Defaults 0-9 go to slots 0-9 and defaults 10-19 to slots 246-255; the middle stays zero.
    for (int i = 0; i < static_colors_each_end; ++i) {
        entries[i] = defaults[i];
        entries[system_palette_size - static_colors_each_end + i] =
            defaults[static_colors_each_end + i];
    }
    return entries;
}

} // namespace

const std::vector<PALETTEENTRY>& default_palette_entries() {
    // The twenty static colours: ten dark ones, then ten light ones.
    static const std::vector<PALETTEENTRY> entries = {
        {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},
        {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0},
        {192, 220, 192, 0}, {166, 202, 240, 0}, {255, 251, 240, 0}, {160, 160, 164, 0},
        {128, 128, 128, 0}, {255, 0, 0, 0},     {0, 255, 0, 0},     {255, 255, 0, 0},
        {0, 0, 255, 0},     {255, 0, 255, 0},   {0, 255, 255, 0},   {255, 255, 255, 0},
    };
    return entries;
}

bool palette_display() {
    return palette_display_flag();
}

std::vector<PALETTEENTRY>& mutable_system_palette() {
    // Never destroyed; set_palette_display replaces its contents.
    static auto* entries = new std::vector<PALETTEENTRY>(initial_system_palette());
    return *entries;
}

const std::vector<PALETTEENTRY>& system_palette() {
    return mutable_system_palette();
}

} // namespace win32::ui

namespace win32::automation {

void set_palette_display(bool palette_based) {
    ui::palette_display_flag() = palette_based;
    // Changing the display mode also resets the system palette, discarding colours realized
    // before.
    ui::mutable_system_palette() = ui::initial_system_palette();
}

} // namespace win32::automation

using namespace win32::ui;

extern "C" HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != 0x300 || palette->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    GdiObject object = GdiObject::of(GdiKind::palette);
    // The entries are copied, so the caller's LOGPALETTE need not outlive the call.
    object.entries.assign(palette->palPalEntry, palette->palPalEntry + palette->palNumEntries);
    return static_cast<HPALETTE>(add_object(std::move(object)));
}

extern "C" HPALETTE SelectPalette(HDC handle, HPALETTE palette, BOOL) {
    DeviceContext* dc = find_dc(handle);
    GdiObject* object = find_object(palette);
    if (!dc || !object || object->kind != GdiKind::palette) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HGDIOBJ previous = dc->palette;
    // Selection counts follow the handles: the palette leaving the context loses one, the new one
    // gains one, and the previous handle is returned.
    if (GdiObject* old = find_object(previous))
        --old->selections;
    dc->palette = palette;
    ++object->selections;
    return static_cast<HPALETTE>(previous);
}

extern "C" UINT RealizePalette(HDC handle) {
    DeviceContext* dc = find_dc(handle);
    const GdiObject* palette = dc ? find_object(dc->palette) : nullptr;
    // Stock palettes, contexts without a palette and displays without a palette map nothing and
    // answer 0.
    if (!palette || palette->stock || !palette_display())
        return 0;
    // The logical colours take the free system entries between the static ones.
    auto& system = mutable_system_palette();
    const std::size_t first_free = 10, end_free = system.size() - 10;
    std::size_t slot = first_free;
    UINT mapped = 0;
    // Each realization writes from slot 10 again, overwriting colours an earlier one placed there,
    // and stops after the 236 free slots.
    for (std::size_t i = 0; i < palette->entries.size() && slot < end_free; ++i) {
        // Only a logical palette of the system palette's full size skips its own first and last
        // ten entries: a 256-entry palette maps entries 10-245 onto slots 10-245, while a 5-entry
        // palette fills slots 10-14.
        bool static_slot =
            palette->entries.size() == system.size() && (i < first_free || i >= end_free);
        if (static_slot)
            continue;
        system[slot++] = PALETTEENTRY{palette->entries[i].peRed, palette->entries[i].peGreen,
                                      palette->entries[i].peBlue, 0};
        ++mapped;
    }
    return mapped;
}

extern "C" UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, LPPALETTEENTRY entries) {
    const GdiObject* palette = find_object(handle);
    if (!palette || palette->kind != GdiKind::palette)
        return 0;
    UINT size = static_cast<UINT>(palette->entries.size());
    // A null buffer asks for the entry count.
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    // The copy is cut at the end: 20 entries, start 15 and count 10 copy 5.
    UINT copied = std::min(count, size - start);
    std::copy_n(palette->entries.begin() + start, copied, entries);
    return copied;
}

extern "C" UINT GetSystemPaletteEntries(HDC handle, UINT start, UINT count,
                                        LPPALETTEENTRY entries) {
    // On a display without a palette even the size query answers 0.
    if (!find_dc(handle) || !palette_display())
        return 0;
    const auto& system = system_palette();
    UINT size = static_cast<UINT>(system.size());
    if (!entries)
        return size;
    if (start >= size)
        return 0;
    UINT copied = std::min(count, size - start);
    std::copy_n(system.begin() + start, copied, entries);
    return copied;
}

extern "C" UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    const GdiObject* palette = find_object(handle);
    if (!palette || palette->kind != GdiKind::palette || palette->entries.empty())
        return CLR_INVALID;
    int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    UINT best = 0;
    long best_distance = std::numeric_limits<long>::max();
    for (UINT i = 0; i < palette->entries.size(); ++i) {
        const PALETTEENTRY& e = palette->entries[i];
        long dr = e.peRed - r, dg = e.peGreen - g, db = e.peBlue - b;
        // Squared RGB distance decides, and strict less-than keeps the lowest index on ties: for
        // (100,0,0), black scores 10000 and (128,0,0) scores 784.
        long distance = dr * dr + dg * dg + db * db;
        if (distance < best_distance) {
            best_distance = distance;
            best = i;
        }
    }
    return best;
}
