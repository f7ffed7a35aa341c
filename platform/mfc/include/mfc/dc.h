// CDC: a device context. An object that made its context (CreateCompatibleDC)
// deletes it; FromHandle gives a temporary object for a context of others.
#pragma once

#include "mfc/cstring.h"
#include "mfc/gdi_objects.h"
#include "mfc/geometry.h"

#include "win32/gdi.h"

class CDC {
  public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC();

    HDC m_hDC = nullptr;
    operator HDC() const { return m_hDC; }
    HDC GetSafeHdc() const { return m_hDC; }

    static CDC* FromHandle(HDC hDC);
    BOOL Attach(HDC hDC);
    HDC Detach();
    // A memory context compatible with the given one (null: the screen).
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();

    int GetDeviceCaps(int nIndex) const;

    // Palettes: the previous palette comes back as a temporary object.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground);
    UINT RealizePalette();

    COLORREF SetTextColor(COLORREF crColor);
    COLORREF SetBkColor(COLORREF crColor);
    int SetBkMode(int nBkMode);
    CSize GetTextExtent(const CString& str) const;
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                    const INT* lpDxWidths);
    BOOL TextOut(int x, int y, const CString& str);

    void FillRect(LPCRECT lpRect, CBrush* pBrush);
    void FrameRect(LPCRECT lpRect, CBrush* pBrush);
    void DrawFocusRect(LPCRECT lpRect);
};
