// How the dialog face is drawn: a Song face (and its stand-ins) without antialiasing where
// the face has bitmap strikes, up to 16 device pixels; everything else smooth.
#include "framework/qt/font_resolution.h"

#include <QFont>
#include <QtTest>

// Passes each row's face and pixel size through ResolveFace, and the resolved font with the row's
// ratio through FontForDevice, then reads the antialiasing choice from the style strategy of the
// font that comes back. The rows sit on both sides of the limit, so a change to the limit or to
// the scaling makes a named row fail.
class FontRendering : public QObject {
    Q_OBJECT

private slots:
    void rule_data()
    {
        QTest::addColumn<QString>("face");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<bool>("crisp");
        QTest::newRow("dialog face, 12 px, ratio 1") << "宋体" << 12 << 1.0 << true;
        QTest::newRow("dialog face, 16 px, ratio 1") << "宋体" << 16 << 1.0 << true;
        QTest::newRow("dialog face, 17 px, ratio 1") << "宋体" << 17 << 1.0 << false;
        QTest::newRow("dialog face, 12 px, ratio 2") << "宋体" << 12 << 2.0 << false;
        // 12 × 1.25 is 15 device pixels, still within 16; the next row's 12 × 1.5 is 18 and goes
        // smooth.
        QTest::newRow("dialog face, 12 px, ratio 1.25") << "宋体" << 12 << 1.25 << true;
        QTest::newRow("dialog face, 12 px, ratio 1.5") << "宋体" << 12 << 1.5 << false;
        QTest::newRow("SimSun, 12 px, ratio 1") << "SimSun" << 12 << 1.0 << true;
        QTest::newRow("the numbers' face, 27 px") << "Arial Black" << 27 << 1.0 << false;
        // 12 pixels would be small enough, so this row shows that size alone does not make a face
        // crisp.
        QTest::newRow("the numbers' face shrunk to 12 px") << "Arial Black" << 12 << 1.0 << false;
    }

    void rule()
    {
        QFETCH(QString, face);
        QFETCH(int, pixels);
        QFETCH(double, ratio);
        QFETCH(bool, crisp);
        const QFont font = platform::FontForDevice(platform::ResolveFace(face, pixels, 0), ratio);
        QCOMPARE(bool(font.styleStrategy() & QFont::NoAntialias), crisp);
        // Both flags are checked because a font with neither set would leave the choice to Qt.
        QCOMPARE(bool(font.styleStrategy() & QFont::PreferAntialias), !crisp);
    }
};

QTEST_MAIN(FontRendering)
#include "test_font_rendering.moc"
