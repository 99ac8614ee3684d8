// Where a dialog template's controls fall, in client pixels at 96 dots per inch. The
// framework lays its windows out with these, and the art and the tests place their marks
// with them, so the resource script alone decides the geometry.
#pragma once

#include "framework/geometry.h"
#include "framework/resource_bundle.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A template without a font is laid out in 9 points.
constexpr int kDefaultDialogPointSize = 9;

// The dialog font's nominal pixel height at 96 dots per inch; the device pixel ratio
// scales everything together on dense screens.
inline int FontPixels(int pointSize)
{
    return int(std::lround(pointSize * 96.0 / 72.0));
}

// Dialog units to pixels from the font's base units: a CJK dialog font's average
// character is half its height wide, giving 1.5 pixels per unit for 9 points. Halves
// round away from zero, and a rectangle's far edges are converted on their own, so
// neighbours that touch in units touch in pixels.
struct DialogUnits {
    int baseX;
    int baseY;

    static DialogUnits ForFont(int pointSize)
    {
        const int pixels = FontPixels(pointSize > 0 ? pointSize : kDefaultDialogPointSize);
        return {pixels / 2, pixels};
    }
    static DialogUnits Of(const DialogTemplate& dialog) { return ForFont(dialog.fontPointSize); }

    int X(int units) const { return int(std::lround(units * baseX / 4.0)); }
    int Y(int units) const { return int(std::lround(units * baseY / 8.0)); }
    CRect Rect(int x, int y, int cx, int cy) const { return CRect(X(x), Y(y), X(x + cx), Y(y + cy)); }
    CRect Rect(const ControlTemplate& c) const { return Rect(c.x, c.y, c.cx, c.cy); }
};

inline const ControlTemplate* FindControlTemplate(const DialogTemplate& dialog, int id)
{
    const auto found = std::ranges::find(dialog.controls, id, &ControlTemplate::id);
    return found == dialog.controls.end() ? nullptr : &*found;
}

}  // namespace platform
