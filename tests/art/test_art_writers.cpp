// The generator's own file writers and palette: the committed files have
// friendly sizes (rows already a multiple of four bytes, few colours), so the
// awkward cases are exercised here on small made-up images.
#include "bmp_writer.h"
#include "ico_file.h"
#include "ico_writer.h"
#include "centre_cut.h"

#include <QImage>
#include <QtEndian>
#include <QtTest>

namespace {

QRgb patternColour(int x, int y)
{
    return qRgb((x * 53 + y * 17) & 0xFF, (x * 29 + y * 71) & 0xFF, (x * 7 + y * 113) & 0xFF);
}

// `count` distinct opaque colours, spread over all three channels.
QRgb distinctColour(int i)
{
    return qRgb((i * 37) & 0xFF, (i * 91 + 40) & 0xFF, 255 - i);
}

} // namespace

class TestArtWriters : public QObject {
    Q_OBJECT

private slots:
    void bmpRoundTrip_data();
    void bmpRoundTrip();
    void icoKeepsEveryColourThatFits_data();
    void icoKeepsEveryColourThatFits();
    void icoMasksTransparentPixelsOverBlack_data();
    void icoMasksTransparentPixelsOverBlack();
    void paletteKeepsSmallDistinctDetail();
};

void TestArtWriters::bmpRoundTrip_data()
{
    QTest::addColumn<QSize>("size");
    // Widths of 1, 2, 3 and 5 pixels need 1 to 3 bytes of row padding.
    QTest::newRow("1x1") << QSize(1, 1);
    QTest::newRow("2x3") << QSize(2, 3);
    QTest::newRow("3x2") << QSize(3, 2);
    QTest::newRow("4x1 no padding") << QSize(4, 1);
    QTest::newRow("5x4") << QSize(5, 4);
}

void TestArtWriters::bmpRoundTrip()
{
    QFETCH(QSize, size);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, patternColour(x, y));

    const QByteArray bmp = artgen::encodeBmp24(image);
    const int rowBytes = (size.width() * 3 + 3) & ~3;
    QCOMPARE(bmp.size(), 54 + rowBytes * size.height());
    QCOMPARE(qFromLittleEndian<quint16>(bmp.constData() + 28), quint16(24));
    // Bottom-up: the file's first pixel is the image's bottom-left one, stored B, G, R.
    const QRgb bottomLeft = patternColour(0, size.height() - 1);
    QCOMPARE(uchar(bmp.at(54)), uchar(qBlue(bottomLeft)));
    QCOMPARE(uchar(bmp.at(55)), uchar(qGreen(bottomLeft)));
    QCOMPARE(uchar(bmp.at(56)), uchar(qRed(bottomLeft)));

    const QImage decoded = QImage::fromData(bmp, "BMP").convertToFormat(QImage::Format_RGB32);
    QCOMPARE(decoded, image);
}

void TestArtWriters::icoKeepsEveryColourThatFits_data()
{
    QTest::addColumn<int>("bits");
    QTest::addColumn<int>("colours");
    // One palette entry is kept back for the transparent pixels.
    QTest::newRow("4 bpp, 15 colours") << 4 << 15;
    QTest::newRow("8 bpp, 255 colours") << 8 << 255;
    QTest::newRow("24 bpp, 256 colours") << 24 << 256;
}

void TestArtWriters::icoKeepsEveryColourThatFits()
{
    QFETCH(int, bits);
    QFETCH(int, colours);
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int i = 0; i < 256; ++i)
        image.setPixel(i % 16, i / 16, distinctColour(i % colours));

    const auto ico = arttest::parseIco(artgen::encodeIco({{image, bits}}));
    QVERIFY(ico);
    QCOMPARE(int(ico->entries.size()), 1);
    const arttest::IcoEntry& entry = ico->entries.front();
    QCOMPARE(entry.bitCount, bits);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            QVERIFY(!ico->masked(entry, x, y));
            QCOMPARE(ico->colourBits(entry, x, y), image.pixel(x, y));
        }
    }
}

void TestArtWriters::icoMasksTransparentPixelsOverBlack_data()
{
    QTest::addColumn<int>("bits");
    QTest::newRow("4 bpp") << 4;
    QTest::newRow("8 bpp") << 8;
    QTest::newRow("24 bpp") << 24;
}

// Windows XORs the colour bits onto the screen where the mask is set, so a
// masked pixel must carry black; alpha of one half or more counts as opaque.
void TestArtWriters::icoMasksTransparentPixelsOverBlack()
{
    QFETCH(int, bits);
    // 20 px: mask rows need padding to four bytes, 4 bpp rows an odd nibble count.
    QImage image(20, 20, QImage::Format_ARGB32);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const int alpha = x < 5 ? 0 : x < 10 ? 127
                                      : x < 15   ? 128
                                                 : 255;
            image.setPixel(x, y, qRgba(200, 40 + y, 90, alpha));
        }
    }

    const auto ico = arttest::parseIco(artgen::encodeIco({{image, bits}}));
    QVERIFY(ico);
    const arttest::IcoEntry& entry = ico->entries.front();
    QCOMPARE(entry.bytes, quint32(ico->data.size() - entry.offset));
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            const bool transparent = x < 10;
            QCOMPARE(ico->masked(entry, x, y), transparent);
            if (transparent)
                QCOMPARE(ico->colourBits(entry, x, y), qRgb(0, 0, 0));
            else
                QCOMPARE(qRed(ico->colourBits(entry, x, y)), 200);
        }
    }
}

// A few bright pixels among many shades of blue (the flash on the icon tile)
// must keep a colour of their own rather than be averaged into the blue.
void TestArtWriters::paletteKeepsSmallDistinctDetail()
{
    std::map<QRgb, int> histogram;
    for (int shade = 0; shade < 100; ++shade)
        histogram[qRgb(20 + shade / 2, 80 + shade, 200 + shade / 2)] = 40;
    const QRgb yellow = qRgb(255, 210, 40);
    histogram[yellow] = 5;

    const std::vector<QRgb> palette = artgen::centreCutPalette(histogram, 4);
    QCOMPARE(int(palette.size()), 4);
    const QRgb nearest = palette[artgen::nearestIndex(palette, yellow)];
    QCOMPARE(nearest, yellow);
}

QTEST_MAIN(TestArtWriters)
#include "test_art_writers.moc"
