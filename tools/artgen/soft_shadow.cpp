/*
 * Builds a shadow from a coverage mask and blends it into a picture. The mask is first copied to a
 * shifted position, then blurred by repeated running-sum box passes along rows and columns, and
 * finally used as the per-pixel weight of the shadow colour. The caller's mask is left unchanged,
 * and the target is modified in place.
 */
#include "soft_shadow.h"

#include <algorithm>
#include <vector>

namespace artgen {

namespace {

// One box pass along a line of `count` samples `stride` apart; outside the image counts as empty.
void boxPass(uchar* line, int count, int stride, int radius, std::vector<int>& scratch)
{
    const int window = 2 * radius + 1;
    scratch.assign(count, 0);
    // Starts with the samples before index `radius`; the loop's first round adds the one at
    // `radius` itself, which completes the window around sample 0.
    int sum = 0;
    for (int i = 0; i < std::min(radius, count); ++i)
        sum += line[i * stride];
    for (int i = 0; i < count; ++i) {
        const int entering = i + radius;
        const int leaving = i - radius - 1;
        if (entering < count)
            sum += line[entering * stride];
        if (leaving >= 0)
            sum -= line[leaving * stride];
        scratch[i] = (sum + window / 2) / window;
    }
    for (int i = 0; i < count; ++i)
        line[i * stride] = static_cast<uchar>(scratch[i]);
}

} // namespace

void boxBlurAlpha(QImage& alpha, int radius)
{
    Q_ASSERT(alpha.format() == QImage::Format_Alpha8);
    if (radius <= 0)
        return;
    const int width = alpha.width();
    const int height = alpha.height();
    // Rows may be padded, so stepping down a column must use the bytes per line, not the width.
    const int stride = static_cast<int>(alpha.bytesPerLine());
    uchar* bits = alpha.bits();
    std::vector<int> scratch;
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < height; ++y)
            boxPass(bits + y * stride, width, 1, radius, scratch);
        for (int x = 0; x < width; ++x)
            boxPass(bits + x, height, stride, radius, scratch);
    }
}

void paintSoftShadow(QImage& target, const QImage& mask, QPoint offset, int radius,
                     const QColor& colour)
{
    Q_ASSERT(target.format() == QImage::Format_RGB32);
    Q_ASSERT(mask.format() == QImage::Format_Alpha8 && mask.size() == target.size());

    QImage shadow(mask.size(), QImage::Format_Alpha8);
    shadow.fill(0);
    for (int y = 0; y < mask.height(); ++y) {
        // Looks up the source for each destination pixel: an x offset of -2 reads from x + 2,
        // moving the shape left. Pixels without a source keep the zero from fill().
        const int sy = y - offset.y();
        if (sy < 0 || sy >= mask.height())
            continue;
        const uchar* from = mask.constScanLine(sy);
        uchar* to = shadow.scanLine(y);
        for (int x = 0; x < mask.width(); ++x) {
            const int sx = x - offset.x();
            if (sx >= 0 && sx < mask.width())
                to[x] = from[sx];
        }
    }
    boxBlurAlpha(shadow, radius);

    const int strength = colour.alpha();
    const int r = colour.red(), g = colour.green(), b = colour.blue();
    for (int y = 0; y < target.height(); ++y) {
        const uchar* cover = shadow.constScanLine(y);
        auto* pixel = reinterpret_cast<QRgb*>(target.scanLine(y));
        for (int x = 0; x < target.width(); ++x) {
            // Scales coverage by strength, rounded to nearest: coverage 128 at strength 100 gives
            // 50.
            const int a = (cover[x] * strength + 127) / 255;
            if (a == 0)
                continue;
            const QRgb p = pixel[x];
            auto mix = [a](int under, int over) { return (under * (255 - a) + over * a + 127) / 255; };
            pixel[x] = qRgb(mix(qRed(p), r), mix(qGreen(p), g), mix(qBlue(p), b));
        }
    }
}

} // namespace artgen
