/*
 * Paints the picture from back to front: ground gradient, squared paper, glow, counting frame,
 * hint stripe, labels, then the answer line. The first three share one painter scaled from 1x
 * layout units to device pixels. The later steps take the image and the scale instead, because the
 * frame and the stripe are first built on a transparent layer of their own and the marks are
 * handed on to paintOutlinedMark. Positions come from mainWindowLayout(), and since later steps
 * cover earlier ones, their order decides what stays visible.
 */
#include "background_painter.h"

#include "label_layout.h"
#include "layout.h"
#include "outlined_mark.h"
#include "palette.h"
#include "soft_shadow.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace artgen {

namespace {

// 96 dots per inch divided by 0.0254 metres per inch is about 3779.5, rounded up. Multiplied by
// the scale it becomes 7560 at double density, so the picture keeps its physical size.
constexpr int kDotsPerMeterAt96Dpi = 3780;
constexpr int kPaperPitch = 12;

void paintGround(QPainter& p)
{
    const QSize size = mainWindowLayout().picture;
    QLinearGradient ground(0, 0, 0, size.height());
    ground.setColorAt(0.0, palette::kGroundTop);
    ground.setColorAt(0.5, palette::kGroundMiddle);
    ground.setColorAt(1.0, palette::kGroundBottom);
    p.fillRect(QRect(QPoint(0, 0), size), ground);
}

void paintPaper(QPainter& p)
{
    const QSize size = mainWindowLayout().picture;
    // Whole 1x pixels wide, so the lines stay crisp at either density.
    for (int x = 0; x < size.width(); x += kPaperPitch)
        p.fillRect(QRect(x, 0, 1, size.height()), palette::kPaperLine);
    for (int y = 0; y < size.height(); y += kPaperPitch)
        p.fillRect(QRect(0, y, size.width(), 1), palette::kPaperLine);
}

// A wide, faint brightening over the number grid, so the eye settles there.
void paintGlow(QPainter& p)
{
    const QRect box = mainWindowLayout().groupBox;
    // QRect::center() names a whole pixel, and the added half moves to that pixel's middle: a box
    // 11 wide starting at 0 gives 5, then 5.5, its exact centre.
    QRadialGradient glow(QPointF(box.center()) + QPointF(0.5, 0.5), 300);
    glow.setColorAt(0.0, QColor(255, 255, 255, 120));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), mainWindowLayout().picture), glow);
}

void paintBead(QPainter& p, QPointF centre, qreal radius, const QColor& tint)
{
    // The light spot lies up and to the left of the bead's centre. Past the gradient's end the
    // plain tint carries on.
    QRadialGradient body(centre + QPointF(-radius * 0.35, -radius * 0.4), radius * 1.3);
    body.setColorAt(0.0, tint.lighter(135));
    body.setColorAt(1.0, tint);
    p.setPen(Qt::NoPen);
    p.setBrush(body);
    // Beads are 12% wider than tall: a radius of 4.6 gives a half-width of about 5.15. The spacing
    // in paintAbacus uses the same 1.12, so change them together.
    p.drawEllipse(centre, radius * 1.12, radius);
}

// A two-rod counting frame along the free strip under the number cells. It is
// drawn solid on a layer and laid on faintly as a whole, so that where beads
// cover the rod the two do not add up into darker spots.
void paintAbacus(QImage& picture, int scale)
{
    QImage layer(picture.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    QPainter p(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(scale, scale);

    const Layout& layout = mainWindowLayout();
    const int left = layout.abacusLeft;
    const int right = layout.abacusRight;
    const int stripTop = layout.cellsBottom + 4;
    const int stripBottom = layout.groupBox.bottom() - 5;
    // Rod heights are fractions of the strip: from 400 to 450 they would lie at 414 and 439.
    const qreal rods[2] = {stripTop + (stripBottom - stripTop) * 0.28,
                           stripTop + (stripBottom - stripTop) * 0.78};

    p.setPen(Qt::NoPen);
    p.setBrush(palette::kAbacusRod);
    // The end posts stand outside left and right, so the rods and beads have the whole span
    // between them.
    p.drawRoundedRect(QRectF(left - 3, stripTop, 3, stripBottom - stripTop), 1.5, 1.5);
    p.drawRoundedRect(QRectF(right, stripTop, 3, stripBottom - stripTop), 1.5, 1.5);
    for (qreal y : rods)
        p.fillRect(QRectF(left, y - 0.75, right - left, 1.5), palette::kAbacusRod);

    // Beads pushed to either end, in groups of five as on a school counting frame.
    const qreal radius = 4.6;
    // One bead's width plus a gap of 1, about 11.3.
    const qreal pitch = 2 * radius * 1.12 + 1;
    const int leftBeads[2] = {6, 2};
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 10; ++i) {
            const bool onLeft = i < leftBeads[row];
            // The outermost beads stop 1 short of the posts: bead 0 is centred about 6.15 right of
            // the left post and bead 9 as far from the right one. Ten beads with their gaps take
            // about 114, so a narrower frame would make the two groups overlap.
            const qreal x = onLeft ? left + radius * 1.12 + 1 + i * pitch
                                   : right - radius * 1.12 - 1 - (9 - i) * pitch;
            // The tint follows the bead's index, not its side, so the upper rod's left group shows
            // five beads of one tint and a sixth of the other.
            paintBead(p, QPointF(x, rods[row]), radius, i < 5 ? palette::kAbacusBead : palette::kAbacusBeadWarm);
        }
    }
    p.end();

    // The layer already has device pixels, so this painter is left unscaled.
    QPainter onto(&picture);
    onto.setOpacity(palette::kAbacusOpacity);
    onto.drawImage(0, 0, layer);
}

// A slate stripe across the settings, full strength under the hints and fading
// out towards the window's edges.
void paintHintBand(QImage& picture, int scale)
{
    const Layout& layout = mainWindowLayout();
    const qreal top = layout.hintBandTop;
    const qreal bottom = layout.hintBandBottom;
    const qreal width = layout.picture.width();

    QImage band(picture.size(), QImage::Format_ARGB32_Premultiplied);
    band.fill(Qt::transparent);
    {
        QPainter p(&band);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        QLinearGradient fill(0, top, 0, bottom);
        fill.setColorAt(0.0, palette::kHintBandTop);
        fill.setColorAt(1.0, palette::kHintBandBottom);
        p.fillRect(QRectF(0, top, width, bottom - top), fill);
        // A light rim along the top edge keeps the stripe soft against the pale ground.
        p.fillRect(QRectF(0, top, width, 1), QColor(255, 255, 255, 60));

        // Only the alpha of this gradient matters: DestinationIn multiplies the band's own alpha
        // by it and keeps the band's colours. The stops lie 36 units from each side, so a width of
        // 720 puts them at 0.05 and 0.95. The width must be above 72 for them to stay in order.
        QLinearGradient ends(0, 0, width, 0);
        ends.setColorAt(0.0, QColor(0, 0, 0, 0));
        ends.setColorAt(36 / width, QColor(0, 0, 0, 255));
        ends.setColorAt(1 - 36 / width, QColor(0, 0, 0, 255));
        ends.setColorAt(1.0, QColor(0, 0, 0, 0));
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.fillRect(QRectF(0, 0, width, layout.picture.height()), ends);
    }

    QColor shadow = palette::kShadow;
    shadow.setAlpha(36);
    // The shadow is cut from the band after its ends have faded, so it fades with them. It goes
    // down before the band is drawn, or it would darken the stripe itself.
    paintSoftShadow(picture, band.convertToFormat(QImage::Format_Alpha8), QPoint(0, scale), scale, shadow);
    QPainter p(&picture);
    p.drawImage(0, 0, band);
}

void paintLabels(QImage& picture, int scale, const QFont& font)
{
    // These lengths are in 1x units and are not multiplied here, since paintOutlinedMark is given
    // the scale.
    MarkStyle style;
    style.inkSpread = 0.25;
    style.shadowOffset = QPointF(-1, 1);
    style.shadowBlur = 1;
    style.shadowStrength = 140;
    for (const QPainterPath& ink : settingsLabelPaths(font))
        paintOutlinedMark(picture, scale, ink, roundOutline(ink, 1.5), style);
}

void paintAnswerLine(QImage& picture, int scale)
{
    const QRect line = mainWindowLayout().answerLine;
    const int depth = mainWindowLayout().answerLineOutline;
    QPainterPath ink;
    ink.addRect(line);
    QPainterPath outline;
    // The outline is the line grown by depth on every side: 100 by 2 with a depth of 1 becomes 102
    // by 4.
    outline.addRect(line.adjusted(-depth, -depth, depth, depth));

    MarkStyle style;
    style.shadowOffset = QPointF(-1, 3);
    style.shadowBlur = 2;
    style.shadowStrength = 130;
    paintOutlinedMark(picture, scale, ink, outline, style);
}

} // namespace

QImage paintBackground(int scale, const QFont& labelFont)
{
    // The new image's pixels are unset, so paintGround, which fills the whole picture, has to come
    // first.
    QImage picture(mainWindowLayout().picture * scale, QImage::Format_RGB32);
    picture.setDotsPerMeterX(kDotsPerMeterAt96Dpi * scale);
    picture.setDotsPerMeterY(kDotsPerMeterAt96Dpi * scale);
    {
        // The block ends this painter before paintAbacus opens another, as an image takes only one
        // painter at a time.
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        paintGround(p);
        paintPaper(p);
        paintGlow(p);
    }
    paintAbacus(picture, scale);
    paintHintBand(picture, scale);
    paintLabels(picture, scale, labelFont);
    paintAnswerLine(picture, scale);
    return picture;
}

} // namespace artgen
