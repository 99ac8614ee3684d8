// Checks the committed pictures and icons in res/ against what the window
// needs from them: the background lines up with the main window's controls as its
// template places them, the flash trainer's ground tiles without a seam, and the icon
// file holds the nine classic images.
#include "ico_file.h"
#include "tests/support/pixels.h"
#include "tests/support/template_places.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/flash_ground_painter.h"
#include "tools/artgen/installer_painter.h"
#include "tools/artgen/layout.h"

#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

using pixels::Lightness;

namespace {

const artgen::Layout& kLayout = artgen::mainWindowLayout();
const QSize kPictureSize = kLayout.picture;
constexpr QRgb kBlue = qRgb(0, 0, 255);

QString resPath(const QString& name)
{
    return QStringLiteral(SUMFLASH_RES_DIR "/") + name;
}

QString pictureName(int scale)
{
    return scale == 1 ? QStringLiteral("background.bmp") : QStringLiteral("background@2x.bmp");
}

QImage loadPicture(int scale)
{
    return QImage(resPath(pictureName(scale))).convertToFormat(QImage::Format_RGB32);
}

QRect scaled(const QRect& r, int scale)
{
    return QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale);
}

// WCAG relative luminance and contrast ratio, for text legibility.
double relativeLuminance(QRgb p)
{
    auto linear = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(p)) + 0.7152 * linear(qGreen(p)) + 0.0722 * linear(qBlue(p));
}

double contrast(QRgb a, QRgb b)
{
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool isClearlyBlue(QRgb p)
{
    return qBlue(p) >= 200 && qRed(p) <= 60 && qGreen(p) <= 60;
}

bool isWhite(QRgb p)
{
    return qRed(p) >= 245 && qGreen(p) >= 245 && qBlue(p) >= 245;
}

double meanLightness(const QImage& image, const QRect& area)
{
    double sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            sum += Lightness(image.pixel(x, y));
    return sum / (area.width() * area.height());
}

QString flashGroundName(int scale)
{
    return scale == 1 ? QStringLiteral("flash_ground.bmp") : QStringLiteral("flash_ground@2x.bmp");
}

QImage loadFlashGround(int scale)
{
    return QImage(resPath(flashGroundName(scale))).convertToFormat(QImage::Format_RGB32);
}

QImage transposed(const QImage& image)
{
    QImage out(image.height(), image.width(), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            out.setPixel(y, x, image.pixel(x, y));
    return out;
}

// The columns drawn as paper lines: darker on average than halfway between the lightest
// and the darkest column, so a line's one pixel counts and its neighbours do not.
QList<int> lineColumns(const QImage& image)
{
    QList<double> mean;
    for (int x = 0; x < image.width(); ++x)
        mean << meanLightness(image, QRect(x, 0, 1, image.height()));
    const auto [darkest, lightest] = std::minmax_element(mean.begin(), mean.end());
    QList<int> lines;
    if (*lightest - *darkest < 3)
        return lines;
    for (int x = 0; x < image.width(); ++x)
        if (mean[x] < (*darkest + *lightest) / 2)
            lines << x;
    return lines;
}

int characters(const artgen::Label& label)
{
    return int(std::u16string_view(label.text).size());
}

// The label's ink band, with room for the outline, as wide as its characters at the
// band's height.
QRect labelBox(const artgen::Label& label)
{
    const int half = 9 * characters(label) + 5;
    return QRect(QPoint(label.centreX - half, kLayout.labelInkTop - 2),
                 QPoint(label.centreX + half, kLayout.labelInkBottom + 2));
}

// The answer field's underline with its white outline.
QRect answerLineOutline()
{
    const int depth = kLayout.answerLineOutline;
    return kLayout.answerLine.adjusted(-depth, -depth, depth, depth);
}

// The two densities every picture is drawn at, as a test's rows.
void addScaleRows()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

} // namespace

class TestArt : public QObject {
    Q_OBJECT

private slots:
    void pictureHeader_data();
    void pictureHeader();
    void answerLine_data();
    void answerLine();
    void label_data();
    void label();
    void nothingLabelLikeOutsideTheMarks_data();
    void nothingLabelLikeOutsideTheMarks();
    void groundIsPaleAndCalm_data();
    void groundIsPaleAndCalm();
    void whiteHintsReadOnTheirBand_data();
    void whiteHintsReadOnTheirBand();
    void doubleDensityMatchesSingle();
    void flashGround_data();
    void flashGround();
    void flashGroundTiles_data();
    void flashGroundTiles();
    void flashGroundDoubleDensity();
    void iconDirectory();
    void iconImage_data();
    void iconImage();
    void desktopIcon_data();
    void desktopIcon();
    void installerPicture_data();
    void installerPicture();
};

void TestArt::pictureHeader_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    for (int scale : {1, 2}) {
        QTest::addRow("background %dx", scale) << pictureName(scale) << kPictureSize * scale;
        QTest::addRow("flash ground %dx", scale) << flashGroundName(scale) << artgen::kFlashGroundSize * scale;
    }
}

// The resource compiler embeds the file as it is and the window blits it
// unscaled, so the header must say exactly 24-bit, uncompressed, bottom-up.
void TestArt::pictureHeader()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFile file(resPath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray d = file.readAll();
    QVERIFY(d.size() >= 54);
    const int width = size.width();
    const int height = size.height();
    const int rowBytes = (width * 3 + 3) & ~3;

    QCOMPARE(d.left(2), QByteArray("BM"));
    QCOMPARE(qFromLittleEndian<quint32>(d.constData() + 2), quint32(d.size()));
    QCOMPARE(qFromLittleEndian<quint32>(d.constData() + 10), 54u); // pixels follow the headers
    QCOMPARE(qFromLittleEndian<quint32>(d.constData() + 14), 40u); // BITMAPINFOHEADER
    QCOMPARE(qFromLittleEndian<qint32>(d.constData() + 18), width);
    QCOMPARE(qFromLittleEndian<qint32>(d.constData() + 22), height); // positive: bottom-up
    QCOMPARE(qFromLittleEndian<quint16>(d.constData() + 26), quint16(1));
    QCOMPARE(qFromLittleEndian<quint16>(d.constData() + 28), quint16(24));
    QCOMPARE(qFromLittleEndian<quint32>(d.constData() + 30), 0u); // BI_RGB
    QCOMPARE(d.size(), 54 + rowBytes * height);
    QCOMPARE(QImage(resPath(name)).size(), size);
}

void TestArt::answerLine_data()
{
    addScaleRows();
}

// The underline sits under the answer field: one row of pure blue, white two rows
// above and below, and a shadow fading over the seven rows from the third below.
void TestArt::answerLine()
{
    QFETCH(int, scale);
    const QImage picture = loadPicture(scale);
    QVERIFY(!picture.isNull());

    const QRect line = kLayout.answerLine;
    const int y0 = line.top();
    auto row = [&](int y) { return QRect(QPoint(line.left(), y), QPoint(line.right(), y)); };
    const QRect ink = scaled(line, scale);
    for (int y = ink.top(); y <= ink.bottom(); ++y)
        for (int x = ink.left(); x <= ink.right(); ++x)
            QVERIFY2(picture.pixel(x, y) == kBlue, qPrintable(QStringLiteral("not pure blue at %1,%2").arg(x).arg(y)));

    for (int y : {y0 - 2, y0 - 1, y0 + 1, y0 + 2}) {
        const QRect outline = scaled(row(y), scale);
        for (int y = outline.top(); y <= outline.bottom(); ++y)
            for (int x = outline.left(); x <= outline.right(); ++x)
                QVERIFY2(isWhite(picture.pixel(x, y)), qPrintable(QStringLiteral("not white at %1,%2").arg(x).arg(y)));
    }
    // The blue stops where the outline takes over at both ends.
    QVERIFY(isWhite(picture.pixel((line.left() - 1) * scale, y0 * scale)));
    QVERIFY(isWhite(picture.pixel((line.right() + 1) * scale, y0 * scale)));

    const double ground = meanLightness(picture, scaled(row(y0 + 14).united(row(y0 + 18)), scale));
    double previous = 0;
    for (int y = y0 + 3; y <= y0 + 9; ++y) {
        const double shade = ground - meanLightness(picture, scaled(row(y), scale));
        QVERIFY2(shade >= 3, qPrintable(QStringLiteral("row %1 only %2 darker").arg(y).arg(shade)));
        if (y > y0 + 4)
            QVERIFY2(shade < previous, qPrintable(QStringLiteral("shadow does not fade at row %1").arg(y)));
        previous = shade;
    }
}

void TestArt::label_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<int>("index");
    for (int scale : {1, 2})
        for (int i = 0; i < int(kLayout.labels.size()); ++i)
            QTest::addRow("%s@%dx", QString::fromUtf16(kLayout.labels[i].text).toUtf8().constData(), scale) << scale << i;
}

// Each label is blue ink with a white outline, centred under its field within the
// label band and as wide as its characters, with a shadow just below.
void TestArt::label()
{
    QFETCH(int, scale);
    QFETCH(int, index);
    const artgen::Label& label = kLayout.labels[index];
    const int inkTop = kLayout.labelInkTop, inkBottom = kLayout.labelInkBottom;
    const QImage picture = loadPicture(scale);
    const QRect box = scaled(labelBox(label), scale);

    int blue = 0, white = 0;
    QRect inkBounds;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            if (isClearlyBlue(p)) {
                ++blue;
                inkBounds = inkBounds.united(QRect(x, y, 1, 1));
            } else if (isWhite(p)) {
                ++white;
            }
        }
    }
    // Per character, solid blue over a sixth of its square as high as the band and solid
    // white over a tenth: thin strokes at 1x leave few pixels fully covered.
    const int side = inkBottom - inkTop;
    const int square = side * side * scale * scale;
    QVERIFY2(blue >= square / 6 * characters(label), qPrintable(QString::number(blue)));
    QVERIFY2(white >= square / 10 * characters(label), qPrintable(QString::number(white)));

    const double centre = (inkBounds.left() + inkBounds.right() + 1) / 2.0 / scale;
    QVERIFY2(std::abs(centre - (label.centreX + 0.5)) <= 2, qPrintable(QString::number(centre)));
    QVERIFY(inkBounds.top() >= inkTop * scale);
    QVERIFY(inkBounds.bottom() < (inkBottom + 1) * scale);
    QVERIFY2(inkBounds.height() >= 15 * scale, qPrintable(QString::number(inkBounds.height())));
    const double width = double(inkBounds.width()) / scale;
    QVERIFY2(width >= 16 * characters(label) && width <= 19 * characters(label), qPrintable(QString::number(width)));

    const QRect belowInk(QPoint(inkBounds.left() / scale, inkBottom + 2), QPoint(inkBounds.right() / scale, inkBottom + 3));
    const QRect ground(QPoint(inkBounds.left() / scale, inkBottom + 8), QPoint(inkBounds.right() / scale, inkBottom + 11));
    QVERIFY(meanLightness(picture, scaled(belowInk, scale)) < meanLightness(picture, scaled(ground, scale)) - 10);
}

void TestArt::nothingLabelLikeOutsideTheMarks_data()
{
    addScaleRows();
}

// Blue ink belongs to the labels and the underline only; anywhere else it
// would read as a stray digit or label behind the drill.
void TestArt::nothingLabelLikeOutsideTheMarks()
{
    QFETCH(int, scale);
    const QImage picture = loadPicture(scale);
    QList<QRect> marks{scaled(answerLineOutline(), scale)};
    for (const artgen::Label& label : kLayout.labels)
        marks << scaled(labelBox(label), scale);

    int stray = 0;
    QPoint first;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (!isClearlyBlue(picture.pixel(x, y)))
                continue;
            if (std::any_of(marks.begin(), marks.end(), [&](const QRect& r) { return r.contains(x, y); }))
                continue;
            if (stray++ == 0)
                first = QPoint(x, y);
        }
    }
    QVERIFY2(stray == 0, qPrintable(QStringLiteral("%1 blue pixels, first at %2,%3").arg(stray).arg(first.x()).arg(first.y())));
}

void TestArt::groundIsPaleAndCalm_data()
{
    QTest::addColumn<QRect>("area");
    const QRect picture(QPoint(0, 0), kPictureSize);
    const QRect frame = PlaceWithFarEdges(IDC_FRAME);
    const QRect button = PlaceWithFarEdges(IDC_PAUSE);
    const QRect answer = PlaceWithFarEdges(IDC_ANSWER);
    QTest::newRow("number grid") << frame.adjusted(1, 2, -2, -2);
    QTest::newRow("run button") << button;
    // From the row above the field to the answer line's shadow.
    QTest::newRow("answer field") << QRect(QPoint(answer.left(), answer.top() - 1), QPoint(answer.right(), answer.bottom() - 11));
    QTest::newRow("between grid and hints") << QRect(QPoint(0, frame.bottom() + 3), QPoint(picture.right(), button.top() - 4));
    QTest::newRow("below the labels") << QRect(QPoint(0, kLayout.labelInkBottom + 8), picture.bottomRight());
}

// Blue digits and the magenta answer are drawn straight onto these areas:
// the ground must be light, even and nearly grey for both to stand out.
void TestArt::groundIsPaleAndCalm()
{
    QFETCH(QRect, area);
    const QImage picture = loadPicture(1);
    double darkest = 255, lightest = 0;
    int strongestTint = 0;
    QRgb darkestPixel = qRgb(255, 255, 255);
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const double l = Lightness(p);
            if (l < darkest) {
                darkest = l;
                darkestPixel = p;
            }
            lightest = std::max(lightest, l);
            strongestTint = std::max(strongestTint, std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}));
        }
    }
    QVERIFY2(darkest >= 205, qPrintable(QString::number(darkest)));
    QVERIFY2(lightest - darkest <= 40, qPrintable(QString::number(lightest - darkest)));
    QVERIFY2(strongestTint <= 40, qPrintable(QString::number(strongestTint)));
    QVERIFY2(contrast(kBlue, darkestPixel) >= 5.5, qPrintable(QString::number(contrast(kBlue, darkestPixel))));
}

void TestArt::whiteHintsReadOnTheirBand_data()
{
    QTest::addColumn<QRect>("hint");
    // Each hint's columns across the rows of all four, every pixel they touch.
    QRect rows;
    for (int id : {IDC_HINT_MAXVALUE, IDC_HINT_COUNT, IDC_HINT_SHOWTIME, IDC_HINT_ANSWERTIME})
        rows |= PlaceOutward(id);
    auto hint = [&](int id) {
        const QRect columns = PlaceOutward(id);
        return QRect(QPoint(columns.left(), rows.top()), QPoint(columns.right(), rows.bottom()));
    };
    QTest::newRow("2—1000") << hint(IDC_HINT_MAXVALUE);
    QTest::newRow("2—8") << hint(IDC_HINT_COUNT);
    QTest::newRow("500—60000 (display)") << hint(IDC_HINT_SHOWTIME);
    QTest::newRow("500—60000 (answer)") << hint(IDC_HINT_ANSWERTIME);
}

// The range hints are white text with no background of their own.
void TestArt::whiteHintsReadOnTheirBand()
{
    QFETCH(QRect, hint);
    const QImage picture = loadPicture(1);
    double worst = 100;
    for (int y = hint.top(); y <= hint.bottom(); ++y)
        for (int x = hint.left(); x <= hint.right(); ++x)
            worst = std::min(worst, contrast(qRgb(255, 255, 255), picture.pixel(x, y)));
    QVERIFY2(worst >= 3.5, qPrintable(QString::number(worst)));
}

// The @2x picture is drawn afresh at twice the density, but it must show the
// same design: averaged down by two it stays close to the 1x picture.
void TestArt::doubleDensityMatchesSingle()
{
    const QImage single = loadPicture(1);
    const QImage twice = loadPicture(2);
    QCOMPARE(twice.size(), single.size() * 2);

    double total = 0;
    int farOff = 0;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            int r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = twice.pixel(2 * x + dx, 2 * y + dy);
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            const QRgb s = single.pixel(x, y);
            const int diff = std::max({std::abs(r / 4 - qRed(s)), std::abs(g / 4 - qGreen(s)), std::abs(b / 4 - qBlue(s))});
            total += diff;
            if (diff > 64)
                ++farOff;
        }
    }
    const int pixels = single.width() * single.height();
    QVERIFY2(total / pixels <= 2.0, qPrintable(QString::number(total / pixels)));
    // Glyph edges fall differently at the two densities; nothing else may differ much.
    QVERIFY2(farOff <= pixels / 200, qPrintable(QString::number(farOff)));
}

void TestArt::flashGround_data()
{
    addScaleRows();
}

// The trainer's ground is what the generator draws now (it uses no font, so every machine
// draws the same), in whole squares of the main window's paper, and as pale, even and
// nearly grey as the main window's ground under its digits: the trainer's blue labels and
// texts sit anywhere on it. It carries no marks of its own.
void TestArt::flashGround()
{
    QFETCH(int, scale);
    QFile file(resPath(flashGroundName(scale)));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), artgen::encodeBmp24(artgen::paintFlashGround(scale)));

    const QImage tile = loadFlashGround(scale);
    const int pitch = artgen::kFlashGroundPitch * scale;
    QCOMPARE(tile.size(), artgen::kFlashGroundSize * scale);
    QCOMPARE(tile.width() % pitch, 0);
    QCOMPARE(tile.height() % pitch, 0);

    double darkest = 255, lightest = 0;
    int strongestTint = 0, blue = 0;
    QRgb darkestPixel = qRgb(255, 255, 255);
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb p = tile.pixel(x, y);
            const double l = Lightness(p);
            if (l < darkest) {
                darkest = l;
                darkestPixel = p;
            }
            lightest = std::max(lightest, l);
            strongestTint = std::max(strongestTint, std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}));
            blue += isClearlyBlue(p);
        }
    }
    QVERIFY2(darkest >= 205, qPrintable(QString::number(darkest)));
    QVERIFY2(lightest - darkest <= 40, qPrintable(QString::number(lightest - darkest)));
    QVERIFY2(strongestTint <= 40, qPrintable(QString::number(strongestTint)));
    QVERIFY2(contrast(kBlue, darkestPixel) >= 5.5, qPrintable(QString::number(contrast(kBlue, darkestPixel))));
    QCOMPARE(blue, 0);
}

void TestArt::flashGroundTiles_data()
{
    QTest::addColumn<int>("scale");
    QTest::addColumn<bool>("acrossRows");
    for (int scale : {1, 2}) {
        QTest::addRow("side by side %dx", scale) << scale << false;
        QTest::addRow("one above another %dx", scale) << scale << true;
    }
}

// The trainer repeats the tile from its corner, so where two tiles meet must look like any
// other line of the paper: the lines keep the pitch through the edge, each one device pixel
// at either density, and the columns either side of the edge are those either side of a
// line inside the tile, so a gradient or a motif cut by the edge shows.
void TestArt::flashGroundTiles()
{
    QFETCH(int, scale);
    QFETCH(bool, acrossRows);
    const QImage tile = acrossRows ? transposed(loadFlashGround(scale)) : loadFlashGround(scale);
    const int pitch = artgen::kFlashGroundPitch * scale;
    const int width = tile.width();

    const QList<int> lines = lineColumns(tile);
    QCOMPARE(int(lines.size()), width / pitch);
    for (int i = 0; i < int(lines.size()); ++i)
        QCOMPARE(lines[i], lines[0] + i * pitch);
    // The next tile's first line, one pitch after this one's last.
    QCOMPARE(lines[0] + width, lines.last() + pitch);

    // The edge falls between columns width - 1 and 0; inside, the same places are the
    // columns just before and at the line one pitch further on.
    const int last = width - 1, first = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (const auto& [seam, inside] : {std::pair{last, pitch - 1}, std::pair{first, pitch}}) {
            const QRgb a = tile.pixel(seam, y), b = tile.pixel(inside, y);
            QVERIFY2(pixels::Distance(a, b) <= 3, qPrintable(QStringLiteral("column %1 is %2, column %3 is %4, row %5").arg(seam).arg(a, 0, 16).arg(inside).arg(b, 0, 16).arg(y)));
        }
    }
}

// The @2x tile is drawn afresh, not scaled up: its lines are one device pixel where an
// upscale's would be two, yet averaged down by two it is the 1x tile.
void TestArt::flashGroundDoubleDensity()
{
    const QImage single = loadFlashGround(1);
    const QImage twice = loadFlashGround(2);
    QCOMPARE(twice.size(), single.size() * 2);

    int uneven = 0, worst = 0;
    for (int y = 0; y < single.height(); ++y) {
        for (int x = 0; x < single.width(); ++x) {
            int r = 0, g = 0, b = 0;
            QList<QRgb> block;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const QRgb p = twice.pixel(2 * x + dx, 2 * y + dy);
                    block << p;
                    r += qRed(p), g += qGreen(p), b += qBlue(p);
                }
            uneven += std::any_of(block.begin(), block.end(), [&](QRgb p) { return pixels::Distance(p, block[0]) > 6; });
            const QRgb s = single.pixel(x, y);
            worst = std::max({worst, std::abs((r + 2) / 4 - qRed(s)), std::abs((g + 2) / 4 - qGreen(s)), std::abs((b + 2) / 4 - qBlue(s))});
        }
    }
    // Every 1x pixel a line crosses.
    const QSize squares = single.size() / artgen::kFlashGroundPitch;
    const int linePixels = squares.width() * single.height() + squares.height() * single.width() - squares.width() * squares.height();
    QVERIFY2(uneven >= linePixels, qPrintable(QStringLiteral("%1 of %2").arg(uneven).arg(linePixels)));
    QVERIFY2(worst <= 2, qPrintable(QString::number(worst)));
}

// Icon group 128: 48, 32 and 16 px, each at 4, 8 and 24 bits per pixel, as BMP
// images with an AND mask, the form LoadIcon picks from on every Windows version.
void TestArt::iconDirectory()
{
    QFile file(resPath(QStringLiteral("sumflash.ico")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto ico = arttest::parseIco(file.readAll());
    QVERIFY(ico);
    QCOMPARE(ico->reserved, 0);
    QCOMPARE(ico->type, 1);
    QCOMPARE(int(ico->entries.size()), 9);

    QList<QPair<int, int>> found;
    quint32 end = 6 + 16 * 9;
    for (const arttest::IcoEntry& e : ico->entries) {
        found << qMakePair(e.width, e.bitCount);
        QCOMPARE(e.height, e.width);
        QCOMPARE(e.colourCount, e.bitCount == 4 ? 16 : 0);
        QCOMPARE(e.planes, 1);
        QCOMPARE(e.headerSize, 40u);
        QCOMPARE(e.bmpWidth, e.width);
        QCOMPARE(e.bmpHeight, 2 * e.width);
        QCOMPARE(e.bmpBitCount, e.bitCount);
        QCOMPARE(e.compression, 0u);
        QCOMPARE(e.bytes, quint32(40 + ico->paletteBytes(e) + ico->colourBytes(e) + ico->maskBytes(e)));
        QVERIFY2(e.offset >= end, "images overlap");
        end = e.offset + e.bytes;
    }
    QCOMPARE(end, quint32(ico->data.size()));
    std::sort(found.begin(), found.end());
    const QList<QPair<int, int>> expected{{16, 4}, {16, 8}, {16, 24}, {32, 4}, {32, 8}, {32, 24}, {48, 4}, {48, 8}, {48, 24}};
    QCOMPARE(found, expected);
}

void TestArt::iconImage_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("bits");
    for (int size : {48, 32, 16})
        for (int bits : {4, 8, 24})
            QTest::addRow("%dpx %dbpp", size, bits) << size << bits;
}

// Every image decodes, and shows the design: a white plus on a blue tile with
// transparent corners, distinct enough to read at 16 px.
void TestArt::iconImage()
{
    QFETCH(int, size);
    QFETCH(int, bits);
    QFile file(resPath(QStringLiteral("sumflash.ico")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const auto ico = arttest::parseIco(file.readAll());
    QVERIFY(ico);
    const auto it = std::find_if(ico->entries.begin(), ico->entries.end(),
                                 [&](const arttest::IcoEntry& e) { return e.width == size && e.bitCount == bits; });
    QVERIFY(it != ico->entries.end());
    const arttest::IcoEntry& entry = *it;

    QImageReader reader(resPath(QStringLiteral("sumflash.ico")), "ico");
    QVERIFY(reader.jumpToImage(int(it - ico->entries.begin())));
    const QImage image = reader.read().convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
    QCOMPARE(image.size(), QSize(size, size));

    // On the icon's 16-unit grid the plus covers (6, 6) and the tile (13, 3).
    const int unit = size / 16;
    const QRgb plus = image.pixel(6 * unit + unit / 2, 6 * unit + unit / 2);
    const QRgb tile = image.pixel(13 * unit + unit / 2, 3 * unit + unit / 2);
    QVERIFY2(Lightness(plus) >= 235, qPrintable(QString::number(Lightness(plus))));
    QVERIFY2(qBlue(tile) >= qRed(tile) + 100 && qBlue(tile) >= 150, qPrintable(QString::number(tile, 16)));
    QVERIFY(Lightness(plus) - Lightness(tile) >= 100);

    QVERIFY(ico->masked(entry, 0, 0));
    QVERIFY(ico->masked(entry, size - 1, size - 1));
    QVERIFY(!ico->masked(entry, size / 2, size / 2));
    QVERIFY(!ico->masked(entry, size / 2, 1));
}

void TestArt::desktopIcon_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 32, 48, 64, 128, 256})
        QTest::addRow("%dpx", size) << size;
}

void TestArt::desktopIcon()
{
    QFETCH(int, size);
    const QImage image(resPath(QStringLiteral("icons/hicolor/%1x%1/apps/org.example.Sumflash.png").arg(size)));
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(image.hasAlphaChannel());
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    QVERIFY(qAlpha(argb.pixel(0, 0)) < 64);
    const int unit = size / 16;
    const QRgb plus = argb.pixel(6 * unit + unit / 2, 6 * unit + unit / 2);
    QCOMPARE(qAlpha(plus), 255);
    QVERIFY(Lightness(plus) >= 235);
}


void TestArt::installerPicture_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage>("drawn");
    QTest::addColumn<QRect>("icon");
    QTest::newRow("welcome") << QStringLiteral("installer/welcome.bmp") << artgen::kInstallerWelcomeSize
                             << artgen::paintInstallerWelcome() << QRect(34, 60, 96, 96);
    QTest::newRow("header") << QStringLiteral("installer/header.bmp") << artgen::kInstallerHeaderSize
                            << artgen::paintInstallerHeader() << QRect(14, 3, 48, 48);
}

// NSIS shows the installer's pictures at the Modern UI's sizes; the committed files are what
// the generator draws now (they use no font, so every machine draws the same), in the form
// the resource compiler and LoadImage read, and show the program's icon on its pale ground.
void TestArt::installerPicture()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(QImage, drawn);
    QFETCH(QRect, icon);
    QFile file(resPath(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray d = file.readAll();
    QCOMPARE(d, artgen::encodeBmp24(drawn));
    QVERIFY(d.size() >= 54);
    QCOMPARE(qFromLittleEndian<qint32>(d.constData() + 18), size.width());
    QCOMPARE(qFromLittleEndian<qint32>(d.constData() + 22), size.height());
    QCOMPARE(qFromLittleEndian<quint16>(d.constData() + 28), quint16(24));

    const QImage picture = QImage(resPath(name)).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(picture.size(), size);
    // On the icon's 16-unit grid the plus covers (6, 6) and the tile (13, 3).
    const int unit = icon.width() / 16;
    const QRgb plus = picture.pixel(icon.x() + 6 * unit + unit / 2, icon.y() + 6 * unit + unit / 2);
    const QRgb tile = picture.pixel(icon.x() + 13 * unit + unit / 2, icon.y() + 3 * unit + unit / 2);
    QVERIFY2(Lightness(plus) >= 235, qPrintable(QString::number(Lightness(plus))));
    QVERIFY2(qBlue(tile) >= qRed(tile) + 100 && qBlue(tile) >= 150, qPrintable(QString::number(tile, 16)));
    QVERIFY2(Lightness(picture.pixel(2, 2)) >= 220, qPrintable(QString::number(picture.pixel(2, 2), 16)));
}

QTEST_MAIN(TestArt)
#include "test_art.moc"
