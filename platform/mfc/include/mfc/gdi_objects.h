// GDI objects of the class library: CGdiObject owns its handle and deletes it;
// CBrush and CPalette make theirs. FromHandle gives a temporary object that
// owns nothing.
#pragma once

#include "win32/gdi.h"

class CGdiObject {
  public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject();

    HGDIOBJ m_hObject = nullptr;
    operator HGDIOBJ() const { return m_hObject; }
    HGDIOBJ GetSafeHandle() const { return m_hObject; }

    // FALSE when this object already holds a handle, or for a null handle.
    BOOL Attach(HGDIOBJ hObject);
    HGDIOBJ Detach();
    BOOL DeleteObject();
};

class CBrush : public CGdiObject {
  public:
    CBrush() = default;
    explicit CBrush(COLORREF crColor);
    static CBrush* FromHandle(HBRUSH hBrush);
    BOOL CreateSolidBrush(COLORREF crColor);
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }
};

class CPalette : public CGdiObject {
  public:
    static CPalette* FromHandle(HPALETTE hPalette);
    BOOL CreatePalette(const LOGPALETTE* lpLogPalette);
    UINT GetPaletteEntries(UINT nStartIndex, UINT nNumEntries,
                           LPPALETTEENTRY lpPaletteColors) const;
    operator HPALETTE() const { return static_cast<HPALETTE>(m_hObject); }
};
