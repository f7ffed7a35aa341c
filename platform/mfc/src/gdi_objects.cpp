/*
 * Wraps GDI object handles in CGdiObject, with CBrush and CPalette built on it. Attach fills only
 * an empty object, and Detach hands the handle back without deleting it. DeleteObject, which the
 * destructor also runs, deletes whatever is attached. FromHandle gives a temporary object per
 * handle from a pool kept for each wrapped type.
 */
#include "mfc/gdi_objects.h"

#include "temporary_objects.h"

namespace {

// The static pool belongs to each template instantiation, so brushes and palettes are pooled
// apart. The lambda makes an Object for a new handle, so the cast back to Object matches what the
// pool holds.
template <class Object> Object* temporary_of(HGDIOBJ handle) {
    static mfc::TemporaryPool<CGdiObject, HGDIOBJ, &CGdiObject::m_hObject> pool;
    if (handle == nullptr)
        return nullptr;
    return static_cast<Object*>(pool.get(handle, [] { return std::make_unique<Object>(); }));
}

} // namespace

CGdiObject::~CGdiObject() {
    DeleteObject();
}

BOOL CGdiObject::Attach(HGDIOBJ hObject) {
    if (m_hObject != nullptr || hObject == nullptr)
        return FALSE;
    m_hObject = hObject;
    return TRUE;
}

HGDIOBJ CGdiObject::Detach() {
    HGDIOBJ hObject = m_hObject;
    m_hObject = nullptr;
    return hObject;
}

BOOL CGdiObject::DeleteObject() {
    if (m_hObject == nullptr)
        return FALSE;
    return ::DeleteObject(Detach());
}

CBrush::CBrush(COLORREF crColor) {
    CreateSolidBrush(crColor);
}

CBrush* CBrush::FromHandle(HBRUSH hBrush) {
    return temporary_of<CBrush>(hBrush);
}

// Refuses when a handle is already held; a failed GDI creation gives null, which Attach rejects,
// so the result is FALSE.
BOOL CBrush::CreateSolidBrush(COLORREF crColor) {
    return m_hObject == nullptr && Attach(::CreateSolidBrush(crColor));
}

CPalette* CPalette::FromHandle(HPALETTE hPalette) {
    return temporary_of<CPalette>(hPalette);
}

BOOL CPalette::CreatePalette(const LOGPALETTE* lpLogPalette) {
    return m_hObject == nullptr && Attach(::CreatePalette(lpLogPalette));
}

UINT CPalette::GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                                 LPPALETTEENTRY lpPaletteColors) const {
    return ::GetPaletteEntries(*this, nStartIndex, nNumEntries, lpPaletteColors);
}
