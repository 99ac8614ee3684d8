// The picture's marks (the settings labels and the answer's underline) share one
// look: blue ink, a white outline round it and a soft dark shadow below and to the left.
#pragma once

#include <QImage>
#include <QPainterPath>
#include <QPointF>

namespace artgen {

struct MarkStyle {
    qreal inkSpread = 0;     // extra ink round the shape, so thin glyph strokes keep a solid blue core
    QPointF shadowOffset;    // picture pixels; negative x is to the left
    int shadowBlur = 1;      // picture pixels, as boxBlurAlpha's radius
    int shadowStrength = 0;  // 0-255
};

// A white outline `width` deep round `ink`, with rounded corners that suit glyphs.
QPainterPath roundOutline(const QPainterPath& ink, qreal width);

// Paints a mark into `picture` (RGB32). The paths are in 1x picture pixels and
// `scale` is the picture's density, so the @2x picture gets the same mark, finer.
void paintOutlinedMark(QImage& picture, int scale, const QPainterPath& ink,
                       const QPainterPath& outline, const MarkStyle& style);

} // namespace artgen
