// Text in the window system's face.
#include <string_view>

#include "gdi_objects.h"
#include "text_face.h"

using namespace win32::ui;

// Only stores the colour and returns the previous one; ExtTextOutW resolves it to a pixel when it
// draws. An unknown handle changes nothing and gives CLR_INVALID.
extern "C" COLORREF SetTextColor(HDC handle, COLORREF color) {
    DeviceContext* dc = find_dc(handle);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->text_color;
    dc->text_color = color;
    return old;
}

extern "C" COLORREF GetTextColor(HDC handle) {
    DeviceContext* dc = find_dc(handle);
    return dc ? dc->text_color : CLR_INVALID;
}

extern "C" COLORREF SetBkColor(HDC handle, COLORREF color) {
    DeviceContext* dc = find_dc(handle);
    if (!dc)
        return CLR_INVALID;
    COLORREF old = dc->bk_color;
    dc->bk_color = color;
    return old;
}

extern "C" COLORREF GetBkColor(HDC handle) {
    DeviceContext* dc = find_dc(handle);
    return dc ? dc->bk_color : CLR_INVALID;
}

// Any mode other than OPAQUE or TRANSPARENT is refused with 0 and leaves the context unchanged,
// the same answer as for an unknown handle.
extern "C" int SetBkMode(HDC handle, int mode) {
    DeviceContext* dc = find_dc(handle);
    if (!dc || (mode != OPAQUE && mode != TRANSPARENT))
        return 0;
    int old = dc->bk_mode;
    dc->bk_mode = mode;
    return old;
}

extern "C" int GetBkMode(HDC handle) {
    DeviceContext* dc = find_dc(handle);
    return dc ? dc->bk_mode : 0;
}

extern "C" BOOL ExtTextOutW(HDC handle, int x, int y, UINT options, const RECT* rect, LPCWSTR text,
                            UINT count, const INT* dx) {
    DeviceContext* dc = find_dc(handle);
    // A null text is accepted only with a count of zero.
    if (!dc || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A context without a target surface reports success and draws nothing.
    if (!dc->target)
        return TRUE;
    Surface& target = *dc->target;
    std::uint32_t background = resolve_color(*dc, dc->bk_color);
    std::uint32_t foreground = resolve_color(*dc, dc->text_color);
    RECT clip = dc->clip;
    if (rect) {
        // The rectangle is in logical coordinates and moves by the context origin just like x and
        // y: origin (5,3) turns {0,0,10,10} into {5,3,15,13}.
        RECT area{rect->left + dc->origin.x, rect->top + dc->origin.y, rect->right + dc->origin.x,
                  rect->bottom + dc->origin.y};
        // The opaque fill is clipped by the context clip alone, before ETO_CLIPPED narrows the
        // clip for the text.
        if (options & ETO_OPAQUE)
            fill(target, clip, area, background);
        if (options & ETO_CLIPPED)
            clip = intersect(clip, area);
    }
    // The background pointer is passed only in OPAQUE mode, so text drawn in TRANSPARENT mode gets
    // no background colour.
    text::draw(target, clip, x + dc->origin.x, y + dc->origin.y, std::u16string_view(text, count),
               dx, foreground, dc->bk_mode == OPAQUE ? &background : nullptr);
    return TRUE;
}

extern "C" BOOL TextOutW(HDC dc, int x, int y, LPCWSTR text, int count) {
    // A negative count is refused here because the cast to UINT would turn -1 into a huge length.
    if (count < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return ExtTextOutW(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

extern "C" BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
    if (!find_dc(handle) || !size || count < 0 || (count > 0 && !text)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A null text with count zero becomes an empty literal, so the view never wraps a null
    // pointer; the height is line_height even for empty text.
    size->cx = text::width(std::u16string_view(text ? text : u"", count));
    size->cy = text::line_height;
    return TRUE;
}

extern "C" BOOL GetTextMetricsW(HDC handle, TEXTMETRICW* metrics) {
    if (!find_dc(handle) || !metrics)
        return FALSE;
    *metrics =
        TEXTMETRICW{text::line_height,     text::ascent,     text::line_height - text::ascent, 0, 0,
                    text::average_width(), text::max_width()};
    return TRUE;
}
