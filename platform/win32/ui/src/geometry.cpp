/*
 * Rectangle helpers that keep RECT's half-open rule: the right and bottom edges lie outside, so a
 * rectangle with right <= left or bottom <= top is empty and PtInRect excludes those edges. Each
 * function that writes through a pointer returns FALSE on a null pointer without touching
 * anything.
 */
#include <algorithm>

#include "win32/geometry.h"

extern "C" BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
    if (!rect)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

extern "C" BOOL SetRectEmpty(LPRECT rect) {
    return SetRect(rect, 0, 0, 0, 0);
}

extern "C" BOOL CopyRect(LPRECT destination, const RECT* source) {
    if (!destination || !source)
        return FALSE;
    *destination = *source;
    return TRUE;
}

extern "C" BOOL IsRectEmpty(const RECT* rect) {
    // A null pointer counts as empty.
    return !rect || rect->right <= rect->left || rect->bottom <= rect->top;
}

extern "C" BOOL EqualRect(const RECT* a, const RECT* b) {
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

extern "C" BOOL OffsetRect(LPRECT rect, int dx, int dy) {
    if (!rect)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Negative amounts shrink: {0,0,10,10} inflated by -2,-2 becomes {2,2,8,8}.
extern "C" BOOL InflateRect(LPRECT rect, int dx, int dy) {
    if (!rect)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

extern "C" BOOL IntersectRect(LPRECT destination, const RECT* a, const RECT* b) {
    if (!destination || !a || !b)
        return FALSE;
    RECT r{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
           std::min(a->bottom, b->bottom)};
    // Disjoint or merely touching inputs zero the destination and return FALSE: {0,0,5,5} and
    // {5,0,9,5} give {5,0,5,5}, which is empty.
    if (IsRectEmpty(&r)) {
        *destination = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *destination = r;
    return TRUE;
}

extern "C" BOOL PtInRect(const RECT* rect, POINT point) {
    return rect && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}
