// Rectangles in pixels, right and bottom edges exclusive.
#pragma once

using LONG = int;

struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};
using LPRECT = RECT*;
using LPCRECT = const RECT*;

// Adds no data to RECT, so the pointer conversions hand out this very object, and writes through
// an LPRECT change it.
class CRect : public RECT {
public:
    CRect() = default;
    CRect(LONG l, LONG t, LONG r, LONG b) : RECT{l, t, r, b} {}
    CRect(const RECT& r) : RECT(r) {}  // NOLINT: as the framework converts freely

    // Exclusive edges need no + 1: left 10 and right 25 give 15. Nothing orders the edges, so a
    // reversed rectangle has a negative size.
    LONG Width() const { return right - left; }
    LONG Height() const { return bottom - top; }
    void OffsetRect(int x, int y)
    {
        left += x;
        right += x;
        top += y;
        bottom += y;
    }
    operator LPRECT() { return this; }            // NOLINT
    operator LPCRECT() const { return this; }     // NOLINT
    friend bool operator==(const CRect& a, const CRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};
