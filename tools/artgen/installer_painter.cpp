/*
 * Paints the installer's two pictures, at 96 dpi only, from shared steps: squared paper, glow,
 * stripe, then icon. Both entry points keep that order because each step is drawn over the ones
 * before. Ground and glow share a painter whose block ends before paintStripe and paintIconAt, as
 * those open their own on the same image. The header has one more step, a fade to white at its
 * right end.
 */
#include "installer_painter.h"

#include "icon_painter.h"
#include "palette.h"
#include "soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

constexpr int kDotsPerMeterAt96Dpi = 3780;
// The window's paper pitch, so the installer's squares are the program's.
constexpr int kPaperPitch = 12;

QImage blank(QSize size)
{
    // Only the size and density are set here. The pixels stay undefined until paintGround has
    // filled the whole picture, so it must come first.
    QImage picture(size, QImage::Format_RGB32);
    picture.setDotsPerMeterX(kDotsPerMeterAt96Dpi);
    picture.setDotsPerMeterY(kDotsPerMeterAt96Dpi);
    return picture;
}

void paintGround(QPainter& p, QSize size)
{
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0.0, palette::kGroundTop);
    ground.setColorAt(0.5, palette::kGroundMiddle);
    ground.setColorAt(1.0, palette::kGroundBottom);
    p.fillRect(QRect(QPoint(0, 0), size), ground);
    for (int x = 0; x < size.width(); x += kPaperPitch)
        p.fillRect(QRect(x, 0, 1, size.height()), palette::kPaperLine);
    for (int y = 0; y < size.height(); y += kPaperPitch)
        p.fillRect(QRect(0, y, size.width(), 1), palette::kPaperLine);
}

void paintGlow(QPainter& p, QSize size, QPointF centre, qreal radius)
{
    QRadialGradient glow(centre, radius);
    glow.setColorAt(0.0, QColor(255, 255, 255, 160));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), size), glow);
}

// The settings' slate stripe, with its light rim and soft shadow, across `rows`.
void paintStripe(QImage& picture, QRect rows)
{
    QImage band(picture.size(), QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    {
        QPainter p(&band);
        // QRect::bottom() is the last row inside: 30 rows from 236 end at 265, and the + 1 gives
        // the true lower edge, 266.
        QLinearGradient fill(0, rows.top(), 0, rows.bottom() + 1);
        fill.setColorAt(0.0, palette::kHintBandTop);
        fill.setColorAt(1.0, palette::kHintBandBottom);
        p.fillRect(rows, fill);
        p.fillRect(QRect(rows.left(), rows.top(), rows.width(), 1), QColor(255, 255, 255, 60));
    }
    QColor shadow = palette::kShadow;
    shadow.setAlpha(36);
    // The band's own alpha serves as the shadow's mask, and the shadow is painted first so that it
    // shows only around the stripe.
    paintSoftShadow(picture, band.convertToFormat(QImage::Format_Alpha8), QPoint(0, 1), 1, shadow);
    QPainter p(&picture);
    p.drawImage(0, 0, band);
}

void paintIconAt(QImage& picture, int size, QPoint topLeft)
{
    const QImage icon = paintIcon(size);
    // The tile lifted off the paper by the window's own shadow.
    QImage mask(picture.size(), QImage::Format_Alpha8);
    // The mask is as large as the picture, not the icon, so that the shadow has room to spread
    // past the tile.
    mask.fill(0);
    {
        QPainter m(&mask);
        m.drawImage(topLeft, icon.convertToFormat(QImage::Format_Alpha8));
    }
    QColor shadow = palette::kShadow;
    shadow.setAlpha(70);
    // Whole-number division: a 96 px icon gets a drop of 4 and a blur of 3, a 48 px one 2 and 1.
    // Below 32 px the blur would become 0, hence the minimum.
    paintSoftShadow(picture, mask, QPoint(1, size / 24), qMax(1, size / 32), shadow);
    QPainter p(&picture);
    p.drawImage(topLeft, icon);
}

} // namespace

QImage paintInstallerWelcome()
{
    const QSize size = kInstallerWelcomeSize;
    QImage picture = blank(size);
    constexpr int kIcon = 96;
    const QPoint iconAt((size.width() - kIcon) / 2, 60);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        paintGround(p, size);
        // The glow is centred on the icon, so it follows if iconAt moves.
        paintGlow(p, size, QPointF(iconAt) + QPointF(kIcon / 2.0, kIcon / 2.0), 110);
    }
    paintStripe(picture, QRect(0, 236, size.width(), 30));
    paintIconAt(picture, kIcon, iconAt);
    return picture;
}

QImage paintInstallerHeader()
{
    const QSize size = kInstallerHeaderSize;
    QImage picture = blank(size);
    constexpr int kIcon = 48;
    const QPoint iconAt(14, (size.height() - kIcon) / 2 - 1);
    {
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        paintGround(p, size);
        paintGlow(p, size, QPointF(iconAt) + QPointF(kIcon / 2.0, kIcon / 2.0), 60);
    }
    // The stripe takes the bottom five rows, and the fade below stops just above them, leaving the
    // stripe at full strength up to the right edge. Both heights have to change together.
    paintStripe(picture, QRect(0, size.height() - 5, size.width(), 5));
    paintIconAt(picture, kIcon, iconAt);
    {
        // The page's header is the system's window colour; the picture fades into it.
        QPainter p(&picture);
        // The fade covers the last 40 columns and lies over whatever is there. The icon ends at 14
        // + 48 = 62, so it stays untouched while the picture is at least 102 wide.
        QLinearGradient fade(size.width() - 40, 0, size.width(), 0);
        fade.setColorAt(0.0, QColor(255, 255, 255, 0));
        fade.setColorAt(1.0, QColor(255, 255, 255, 255));
        p.fillRect(QRect(size.width() - 40, 0, 40, size.height() - 5), fade);
    }
    return picture;
}

} // namespace artgen
