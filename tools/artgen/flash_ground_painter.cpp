#include "flash_ground_painter.h"

#include "palette.h"

#include <QPainter>

namespace artgen {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;

} // namespace

QImage paintFlashGround(int scale)
{
    QImage tile(kFlashGroundSize * scale, QImage::Format_RGB32);
    tile.setDotsPerMeterX(kDotsPerMeterAt96Dpi * scale);
    tile.setDotsPerMeterY(kDotsPerMeterAt96Dpi * scale);
    // Flat: the main window's gradient would break at every tile's edge, so the ground
    // is the colour its middle has, where its number grid sits.
    tile.fill(palette::kGroundMiddle);

    // Each line one device pixel wide at the 1x pixel's top-left, as much stronger as it
    // is narrower: the 1x line's weight, but crisp at double density. Lines at 0 and
    // none at the far edges, so the next tile's first line keeps the pitch.
    QColor line = palette::kPaperLine;
    line.setAlpha(line.alpha() * scale);
    const int pitch = kFlashGroundPitch * scale;
    QPainter p(&tile);
    for (int x = 0; x < tile.width(); x += pitch)
        p.fillRect(QRect(x, 0, 1, tile.height()), line);
    for (int y = 0; y < tile.height(); y += pitch)
        p.fillRect(QRect(0, y, tile.width(), 1), line);
    return tile;
}

} // namespace artgen
