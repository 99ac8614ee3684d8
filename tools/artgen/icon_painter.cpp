/*
 * Draws the icon in two stages: paintFace fills a whole square with background, plus and flash,
 * and paintIcon cuts the rounded tile out of it and adds the rim. Shapes are laid out on a 16-unit
 * grid and scaled by size / 16. At 16 pixels a plainer variant is drawn, without margin, sheen,
 * shadow or flash outline, and with the flash built from whole pixels.
 */
#include "icon_painter.h"

#include "soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

namespace artgen {

namespace {

constexpr int kGrid = 16;

QPainterPath tileShape(int size)
{
    // The smallest size uses every pixel; larger ones leave a hairline margin as desktop icons do.
    const qreal inset = size <= kGrid ? 0 : 0.5;
    QPainterPath tile;
    tile.addRoundedRect(QRectF(inset, inset, kGrid - 2 * inset, kGrid - 2 * inset), 3.5, 3.5);
    return tile;
}

QPainterPath plusShape(int size)
{
    // Whole grid units only: at 16 px the arms are exactly four pixels thick.
    const qreal corner = size <= kGrid ? 0 : 0.5;
    QPainterPath plus;
    // The two bars overlap in the middle. Under the default odd-even rule that square would be
    // left as a hole.
    plus.setFillRule(Qt::WindingFill);
    plus.addRoundedRect(QRectF(5, 2, 4, 10), corner, corner);
    plus.addRoundedRect(QRectF(2, 5, 10, 4), corner, corner);
    return plus;
}

QPainterPath flashShape(int size)
{
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    if (size <= kGrid) {
        // Drawn pixel by pixel: an outline scaled down to six pixels blurs into a smudge.
        struct Run {
            int y, left, right;
        };
        // Both ends are inclusive: {8, 13, 14} fills two pixels of row 8, hence the + 1 in the
        // width.
        constexpr Run runs[] = {{8, 13, 14}, {9, 12, 13}, {10, 11, 14}, {11, 12, 13}, {12, 11, 12}, {13, 11, 11}};
        for (const Run& run : runs)
            path.addRect(QRectF(run.left, run.y, run.right - run.left + 1, 1));
        return path;
    }
    // A lightning bolt in the corner the plus leaves free, drawn in a unit box.
    const QPolygonF unit{{0.55, 0.0}, {0.08, 0.56}, {0.45, 0.56}, {0.28, 1.0}, {0.92, 0.40}, {0.56, 0.40}, {0.82, 0.0}};
    const QRectF box(9.4, 8.2, 5.6, 6.8);
    QPolygonF bolt;
    for (const QPointF& p : unit)
        bolt << QPointF(box.left() + p.x() * box.width(), box.top() + p.y() * box.height());
    // Filling closes a polygon by itself but stroking does not, so without the repeated first
    // point the bolt's outline would lack its last edge.
    bolt << bolt.front();
    path.addPolygon(bolt);
    return path;
}

QImage paintFace(int size)
{
    const qreal unit = qreal(size) / kGrid;
    QImage face(size, size, QImage::Format_RGB32);
    {
        QPainter p(&face);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(unit, unit);
        QLinearGradient fill(0, 0, 0, kGrid);
        fill.setColorAt(0.0, QColor(74, 144, 242));
        fill.setColorAt(1.0, QColor(24, 82, 200));
        p.fillRect(QRectF(0, 0, kGrid, kGrid), fill);
        if (size > kGrid) {
            QRadialGradient sheen(QPointF(5, 2), 11);
            sheen.setColorAt(0.0, QColor(255, 255, 255, 56));
            sheen.setColorAt(1.0, QColor(255, 255, 255, 0));
            p.fillRect(QRectF(0, 0, kGrid, kGrid), sheen);
        }
    }

    const QPainterPath plus = plusShape(size);
    const QPainterPath flash = flashShape(size);
    if (size > kGrid) {
        QImage mask(face.size(), QImage::Format_Alpha8);
        mask.fill(0);
        {
            QPainter m(&mask);
            m.setRenderHint(QPainter::Antialiasing);
            m.scale(unit, unit);
            m.fillPath(plus, Qt::black);
            m.fillPath(flash, Qt::black);
        }
        // The shadow has to go down before the shapes that cast it. Offsets are rounded to whole
        // pixels: at 48 px a unit is 3 and both come to 1. At 32 px the blur, 0.4, would round to
        // 0, so it is held at 1.
        paintSoftShadow(face, mask, QPoint(qRound(unit * 0.3), qRound(unit * 0.45)),
                        qMax(1, qRound(unit * 0.2)), QColor(8, 28, 90, 120));
    }

    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(unit, unit);
    p.fillPath(plus, Qt::white);
    p.fillPath(flash, QColor(255, 210, 40));
    if (size > kGrid)
        p.strokePath(flash, QPen(QColor(176, 96, 0), 0.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    return face;
}

} // namespace

QImage paintIcon(int size)
{
    Q_ASSERT(size % kGrid == 0);
    const qreal unit = qreal(size) / kGrid;
    const QImage face = paintFace(size);

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // The path is scaled here instead of the painter, because the face is already in device pixels
    // and a scaled painter would enlarge the brush as well.
    const QPainterPath tile = QTransform::fromScale(unit, unit).map(tileShape(size));
    p.fillPath(tile, QBrush(face));
    // One device pixel of darker rim keeps the tile's edge on light and dark panels alike.
    p.setPen(QPen(QColor(12, 50, 140, 200), 1));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the extra half pixel keeps the rim inside the tile. At 48
    // px the tile begins at 1.5 and the path at 2, so the rim covers 1.5 to 2.5. The radius
    // shrinks by the same half, from 10.5 to 10, to keep the corners parallel.
    const qreal inset = size <= kGrid ? 0.5 : unit * 0.5 + 0.5;
    const qreal radius = 3.5 * unit - 0.5;
    p.drawRoundedRect(QRectF(inset, inset, size - 2 * inset, size - 2 * inset), radius, radius);
    p.end();
    return icon.convertToFormat(QImage::Format_ARGB32);
}

} // namespace artgen
