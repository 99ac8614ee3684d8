#include "label_layout.h"

#include "layout.h"

#include <QString>

namespace artgen {

namespace {

// Outlines are taken at a large size and scaled down, so that the glyph shapes
// do not depend on hinting at the small final size.
constexpr int kReferencePixelSize = 200;

QString labelText(const Label& label)
{
    return QString::fromUtf16(label.text);
}

} // namespace

std::vector<QPainterPath> settingsLabelPaths(const QFont& font)
{
    QFont reference = font;
    reference.setPixelSize(kReferencePixelSize);

    const Layout& layout = mainWindowLayout();
    std::vector<QPainterPath> paths;
    QRectF inkUnion;
    for (const Label& label : layout.labels) {
        QPainterPath path;
        path.addText(QPointF(0, 0), reference, labelText(label));
        inkUnion = inkUnion.united(path.boundingRect());
        paths.push_back(path);
    }

    const qreal bandHeight = layout.labelInkBottom - layout.labelInkTop;
    const qreal factor = bandHeight / inkUnion.height();
    for (std::size_t i = 0; i < paths.size(); ++i) {
        const QRectF ink = paths[i].boundingRect();
        QTransform place;
        place.translate(layout.labels[i].centreX + 0.5 - ink.center().x() * factor,
                        layout.labelInkTop - inkUnion.top() * factor);
        place.scale(factor, factor);
        paths[i] = place.map(paths[i]);
    }
    return paths;
}

} // namespace artgen
