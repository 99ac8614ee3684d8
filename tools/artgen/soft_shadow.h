// Soft drop shadows, computed in integers so that every run writes the same bytes.
#pragma once

#include <QColor>
#include <QImage>
#include <QPoint>

namespace artgen {

// Blurs an Alpha8 image in place. Three box passes each way approximate a
// Gaussian; the shape spreads by about three times `radius` on every side.
void boxBlurAlpha(QImage& alpha, int radius);

// Darkens `target` (RGB32) under the shape in `mask` (Alpha8, same size), moved
// by `offset` and blurred by `radius`; `colour`'s alpha is the shadow's strength.
void paintSoftShadow(QImage& target, const QImage& mask, QPoint offset, int radius,
                     const QColor& colour);

} // namespace artgen
