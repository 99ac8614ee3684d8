// Palettes for the icon's 16- and 256-colour images.
#pragma once

#include <QColor>

#include <map>
#include <vector>

namespace artgen {

// Up to `count` colours standing for `histogram` (colour -> pixel count). The
// box with the widest channel is cut at the middle of that channel's range, not
// at its median, so that a few pixels far from the rest (the flash on the icon)
// get a colour of their own instead of being averaged into a big flat area.
std::vector<QRgb> centreCutPalette(const std::map<QRgb, int>& histogram, int count);

// The palette entry closest to `colour`; the lowest index wins a tie.
int nearestIndex(const std::vector<QRgb>& palette, QRgb colour);

} // namespace artgen
