/*
 * Paints a mark in layers, each covering part of the one before: a blurred shadow cast by outline
 * and ink together, then the outline, then the ink.
 */
#include "outlined_mark.h"

#include "palette.h"
#include "soft_shadow.h"

#include <QPainter>
#include <QPainterPathStroker>

namespace artgen {

QPainterPath roundOutline(const QPainterPath& ink, qreal width)
{
    QPainterPathStroker stroker;
    // A stroke straddles the path, so only half of it lies outside: a width of 2 needs a pen of 4.
    stroker.setWidth(2 * width);
    stroker.setJoinStyle(Qt::RoundJoin);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(ink);
}

void paintOutlinedMark(QImage& picture, int scale, const QPainterPath& ink,
                       const QPainterPath& outline, const MarkStyle& style)
{
    QImage mask(picture.size(), QImage::Format_Alpha8);
    mask.fill(0);
    {
        // The inner scope ends this painter before the mask is read.
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        // The outline is only a band along the edge, so the ink is added to fill the middle.
        p.fillPath(outline, Qt::black);
        p.fillPath(ink, Qt::black);
    }
    QColor shadow = palette::kShadow;
    shadow.setAlpha(style.shadowStrength);
    paintSoftShadow(picture, mask, (style.shadowOffset * scale).toPoint(), style.shadowBlur * scale,
                    shadow);

    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);
    p.fillPath(outline, palette::kMarkOutline);
    p.fillPath(ink, palette::kMarkInk);
    if (style.inkSpread > 0)
        p.strokePath(ink, QPen(palette::kMarkInk, 2 * style.inkSpread, Qt::SolidLine, Qt::RoundCap,
                               Qt::RoundJoin));
}

} // namespace artgen
