#include "framework/qt/font_resolution.h"

#include "framework/edge.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace platform {
namespace {

// The largest size, in device pixels, a Song face has a bitmap strike for.
constexpr qreal kLargestBitmapStrike = 16;

// The dialog face's stand-ins, in the table's order of preference.
const QStringList& SongStandIns()
{
    static const QStringList families = [] {
        QStringList found;
        for (const FaceSubstitute& s : edge::FaceSubstitutes())
            if (QString::fromUtf16(s.face) == QStringLiteral("宋体")) found << QString::fromUtf16(s.family);
        return found;
    }();
    return families;
}

// Asked on every paint of a static control, so a lookup in lists built once.
bool IsSongFace(const QString& family)
{
    static const QStringList names = [] {
        QStringList found{QStringLiteral("宋体"), QStringLiteral("SimSun")};
        for (const FaceSubstitute& s : edge::FaceSubstitutes()) {
            const QString face = QString::fromUtf16(s.face);
            if (face == QStringLiteral("宋体") || face == QStringLiteral("SimSun")) found << QString::fromUtf16(s.family);
        }
        return found;
    }();
    return names.contains(family);
}

}  // namespace

QFont ResolveFace(const QString& face, int pixelSize, int weight)
{
    QFont font(face);
    if (!QFontDatabase::hasFamily(face)) {
        for (const FaceSubstitute& s : edge::FaceSubstitutes()) {
            if (QString::fromUtf16(s.face) != face) continue;
            const QString family = QString::fromUtf16(s.family);
            if (!QFontDatabase::hasFamily(family)) continue;
            font = QFont(family);
            if (weight == 0) weight = s.weight;
            break;
        }
    }
    // Behind the chosen face, CJK text still finds its glyphs: the dialog font's stand-ins.
    font.setFamilies(QStringList{font.family()} + SongStandIns());
    font.setPixelSize(std::max(1, pixelSize));
    if (weight > 0) font.setWeight(QFont::Weight(std::clamp(weight, 1, 1000)));
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

QFont FontForDevice(QFont font, qreal devicePixelRatio)
{
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    const bool bitmapSize = pixels * devicePixelRatio <= kLargestBitmapStrike;
    const bool crisp = bitmapSize && !font.families().isEmpty() && IsSongFace(font.families().constFirst());
    font.setStyleStrategy(crisp ? QFont::NoAntialias : QFont::PreferAntialias);
    return font;
}

}  // namespace platform
