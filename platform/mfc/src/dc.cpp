/*
 * Wraps a device context handle in CDC. FromHandle gives a pooled temporary CDC for a handle the
 * caller already has, while Attach, Detach, CreateCompatibleDC and DeleteDC manage the object's
 * own handle. The destructor deletes whatever handle is still attached. The text, colour, palette
 * and rectangle methods forward m_hDC to the matching GDI call.
 */
#include "mfc/dc.h"

#include "temporary_objects.h"

namespace {

using DcTemporaries = mfc::TemporaryPool<CDC, HDC, &CDC::m_hDC>;

// Built on first use and shared by every FromHandle call.
DcTemporaries& temporary_dcs() {
    static DcTemporaries pool;
    return pool;
}

} // namespace

CDC::~CDC() {
    DeleteDC();
}

// A null handle gives null without touching the pool; otherwise the pool returns the object
// recorded for hDC, making an empty CDC through the lambda when there is none yet.
CDC* CDC::FromHandle(HDC hDC) {
    if (hDC == nullptr)
        return nullptr;
    return temporary_dcs().get(hDC, [] { return std::make_unique<CDC>(); });
}

// Refuses when a handle is already held or none is given, so an attached handle is never silently
// replaced.
BOOL CDC::Attach(HDC hDC) {
    if (m_hDC != nullptr || hDC == nullptr)
        return FALSE;
    m_hDC = hDC;
    return TRUE;
}

HDC CDC::Detach() {
    HDC hDC = m_hDC;
    m_hDC = nullptr;
    return hDC;
}

BOOL CDC::CreateCompatibleDC(CDC* pDC) {
    if (m_hDC != nullptr)
        return FALSE;
    // A null pDC gives a memory DC compatible with the screen.
    m_hDC = ::CreateCompatibleDC(pDC != nullptr ? pDC->m_hDC : nullptr);
    return m_hDC != nullptr;
}

BOOL CDC::DeleteDC() {
    if (m_hDC == nullptr)
        return FALSE;
    // Detach empties the object before the GDI delete, so it is empty whatever that call returns.
    return ::DeleteDC(Detach());
}

int CDC::GetDeviceCaps(int nIndex) const {
    return ::GetDeviceCaps(m_hDC, nIndex);
}

// A null pPalette selects a null handle; the palette selected before comes back as a temporary
// CPalette, or null when GDI returns none.
CPalette* CDC::SelectPalette(CPalette* pPalette, BOOL bForceBackground) {
    HPALETTE selected = pPalette != nullptr ? static_cast<HPALETTE>(*pPalette) : nullptr;
    return CPalette::FromHandle(::SelectPalette(m_hDC, selected, bForceBackground));
}

UINT CDC::RealizePalette() {
    return ::RealizePalette(m_hDC);
}

COLORREF CDC::SetTextColor(COLORREF crColor) {
    return ::SetTextColor(m_hDC, crColor);
}

COLORREF CDC::SetBkColor(COLORREF crColor) {
    return ::SetBkColor(m_hDC, crColor);
}

int CDC::SetBkMode(int nBkMode) {
    return ::SetBkMode(m_hDC, nBkMode);
}

// If the measurement fails, the result stays 0 by 0.
CSize CDC::GetTextExtent(const CString& str) const {
    SIZE size{0, 0};
    ::GetTextExtentPoint32W(m_hDC, str, str.GetLength(), &size);
    return CSize(size);
}

BOOL CDC::ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str,
                     const INT* lpDxWidths) {
    return ::ExtTextOutW(m_hDC, x, y, nOptions, lpRect, str, static_cast<UINT>(str.GetLength()),
                         lpDxWidths);
}

BOOL CDC::TextOut(int x, int y, const CString& str) {
    return ::TextOutW(m_hDC, x, y, str, str.GetLength());
}

// A null brush draws nothing; FrameRect below does the same.
void CDC::FillRect(LPCRECT lpRect, CBrush* pBrush) {
    if (pBrush != nullptr)
        ::FillRect(m_hDC, lpRect, *pBrush);
}

void CDC::FrameRect(LPCRECT lpRect, CBrush* pBrush) {
    if (pBrush != nullptr)
        ::FrameRect(m_hDC, lpRect, *pBrush);
}

void CDC::DrawFocusRect(LPCRECT lpRect) {
    ::DrawFocusRect(m_hDC, lpRect);
}
