// Judging grabbed and committed pictures pixel by pixel.
#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPair>
#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdlib>

namespace pixels {

// Sum of the three channels' differences, 0 to 765.
inline int Distance(QRgb a, QRgb b)
{
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b));
}

// Pixels in `area` (device pixels) close to `colour`.
inline int CountNear(const QImage& image, const QRect& area, QColor colour, int tolerance = 40)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Distance(image.pixel(x, y), colour.rgb()) <= tolerance) ++n;
    return n;
}

// Perceived lightness on the 0-255 scale, good enough to judge paleness.
inline double Lightness(QRgb p)
{
    return 0.2126 * qRed(p) + 0.7152 * qGreen(p) + 0.0722 * qBlue(p);
}

// Antialiased text is its colour laid over what lies beneath with one coverage for
// all three channels; anything else in a text's place was painted by something else.
inline bool IsBlend(QRgb shown, QRgb beneath, QRgb ink)
{
    const int channels[3][3] = {{qRed(shown), qRed(beneath), qRed(ink)},
                                {qGreen(shown), qGreen(beneath), qGreen(ink)},
                                {qBlue(shown), qBlue(beneath), qBlue(ink)}};
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][2] - channels[c][1]) > std::abs(channels[widest][2] - channels[widest][1])) widest = c;
    const int span = channels[widest][2] - channels[widest][1];
    if (span == 0) return shown == beneath;
    const double coverage = double(channels[widest][0] - channels[widest][1]) / span;
    if (coverage < -0.05 || coverage > 1.05) return false;
    for (const auto& ch : channels)
        if (std::abs(ch[0] - (ch[1] + coverage * (ch[2] - ch[1]))) > 4) return false;
    return true;
}

inline QString Describe(QPoint p, QRgb shown, QRgb wanted)
{
    return QStringLiteral("(%1, %2) is %3, wanted %4")
        .arg(p.x())
        .arg(p.y())
        .arg(QColor(shown).name(), QColor(wanted).name());
}

// Empty when `a` and `b` agree everywhere in `area`, else the first pixel that differs.
inline QString FirstDifference(const QImage& a, const QImage& b, const QRect& area)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return Describe({x, y}, a.pixel(x, y), b.pixel(x, y));
    return {};
}

// What a text left in an area, against what lies beneath it without the text.
struct Ink {
    int count = 0;   // pixels that differ from beneath
    int solid = 0;   // pixels exactly in the text colour
    QRect bounds;
    QString stray;   // the first pixel that is no blend of the text colour
};

inline bool IsInk(QRgb shown, QRgb beneath) { return Distance(shown, beneath) > 12; }

inline Ink InkIn(const QImage& shown, const QImage& beneath, const QRect& area, QRgb colour)
{
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb s = shown.pixel(x, y), b = beneath.pixel(x, y);
            if (!IsInk(s, b)) continue;
            ++ink.count;
            ink.bounds |= QRect(x, y, 1, 1);
            if (s == colour) ++ink.solid;
            if (ink.stray.isEmpty() && !IsBlend(s, b, colour)) ink.stray = Describe({x, y}, s, colour);
        }
    return ink;
}

// The rows of `area` that hold ink, as bands of consecutive rows.
inline QList<QPair<int, int>> InkRows(const QImage& shown, const QImage& beneath, const QRect& area)
{
    QList<QPair<int, int>> bands;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        bool any = false;
        for (int x = area.left(); x <= area.right() && !any; ++x) any = IsInk(shown.pixel(x, y), beneath.pixel(x, y));
        if (!any) continue;
        if (!bands.isEmpty() && bands.last().second == y - 1) bands.last().second = y;
        else bands.append({y, y});
    }
    return bands;
}

}  // namespace pixels
