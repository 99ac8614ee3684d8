// Painting order, colours handed out by WM_CTLCOLOR, pictures, and fonts.
#include "fixture.h"
#include "tests/support/pixels.h"

#include "framework/qt/drawing.h"
#include "framework/font_substitutes.h"
#include "framework/qt/font_resolution.h"
#include "framework/testing.h"

#include <QFontDatabase>
#include <QtTest>

using fixture::FixtureDialog;
using pixels::CountNear;

namespace {

// Paints the window into an image and returns it. The image has the widget's size times the ratio
// and carries that ratio, so painting uses logical coordinates while pixelColor reads physical
// ones. It starts black, so areas nobody paints do not hold leftover memory.
QImage Grab(CWnd& wnd, qreal ratio = 1.0)
{
    QWidget* w = fixture::WidgetOf(&wnd);
    QImage image(w->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    w->render(&image);
    return image;
}

}  // namespace

// Renders fixture dialogs off screen and checks the order of paint messages and the resulting
// pixels, then how fonts are sized and replaced. The painting tests set flags on the dialog and
// grab it again; the font tests need no window.
class Drawing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
    }

    void eraseComesFirstThenEachStaticAsksForColours()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        dlg.log.clear();
        Grab(dlg);
        QCOMPARE(dlg.log.first(), QStringLiteral("erase"));
        QVERIFY(dlg.log.contains(QStringLiteral("ctlcolor %1").arg(fixture::IDC_LABEL)));
        QVERIFY(dlg.log.contains(QStringLiteral("ctlcolor %1").arg(fixture::IDC_HINT)));
        // One render must erase once; a second erase would wipe out what had already been painted.
        QCOMPARE(dlg.log.count("erase"), 1);
        // Edits, buttons and group boxes draw in the platform's style without asking.
        QVERIFY(dlg.log.filter(QRegularExpression("ctlcolor (20|21|30|40)")).isEmpty());
    }

    void hollowBrushLeavesPictureAndDefaultBrushCoversIt()
    {
        FixtureDialog dlg;
        dlg.paintPicture = true;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        // Full block characters fill most of their cells, which gives plenty of solid white pixels
        // to count.
        dlg.GetDlgItem(fixture::IDC_HINT)->SetWindowText(u"██████");

        const QRect hint(125, 20, 80, 20);  // inside the hint static, on the picture's red half
        const QImage plain = Grab(dlg);
        QVERIFY(CountNear(plain, hint, QColor(200, 0, 0)) == 0);  // the default brush paints over the picture

        // The flag is read at each paint, so the next grab of the same dialog shows the hollow
        // brush without creating it again.
        dlg.colourHint = true;
        const QImage hollow = Grab(dlg);
        QVERIFY(CountNear(hollow, hint, QColor(200, 0, 0)) > 100);  // the picture between the glyphs
        QVERIFY(CountNear(hollow, hint, QColor(255, 255, 255)) > 50);  // white text over it
        // The area is 20 × 10 pixels, so a count of 200 requires every pixel in it to be green.
        QVERIFY(CountNear(hollow, QRect(200, 88, 20, 10), QColor(0, 200, 0)) == 200);  // right half, no control
    }

    void densePictureUsedAtRatioTwo()
    {
        FixtureDialog dlg;
        dlg.paintPicture = true;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        // The blue pixel exists in the double-density picture alone, at its own pixel (1, 1), so
        // finding it proves that the dense version was drawn rather than the normal one enlarged.
        QCOMPARE(Grab(dlg, 2.0).pixelColor(1, 1), QColor(0, 0, 200));
        QCOMPARE(Grab(dlg, 1.0).pixelColor(0, 0), QColor(200, 0, 0));
        // No scaling: beyond the 300 × 120 picture the client area shows nothing of it.
        const QImage image = Grab(dlg, 1.0);
        QVERIFY(image.width() < 300 || image.pixelColor(299, 0) == QColor(0, 200, 0));
    }

    void pointFontOfTwentyPointsIsTwentySevenPixels()
    {
        CFont font;
        QVERIFY(font.CreatePointFont(200, u"Arial Black"));
        LOGFONT lf;
        QVERIFY(font.GetLogFont(&lf));
        // The size is given in tenths of a point: 200 is 20 points, and 20 × 96 / 72 = 26.67,
        // rounded to 27. A negative height in LOGFONT means character height rather than cell
        // height.
        QCOMPARE(lf.lfHeight, -27);
        QCOMPARE(font.Data()->native->font.pixelSize(), 27);
    }

    void missingFaceFallsBackThroughTable_data()
    {
        QTest::addColumn<QString>("face");
        QTest::newRow("heavy sans") << QStringLiteral("Arial Black");
        QTest::newRow("Song-style dialog font") << QStringLiteral("宋体");
    }

    void missingFaceFallsBackThroughTable()
    {
        QFETCH(QString, face);
        // With the real face present there is nothing to replace, so the row is skipped rather
        // than failed.
        if (QFontDatabase::hasFamily(face)) QSKIP("the face itself is installed here");
        QStringList installed;
        for (const platform::FaceSubstitute& s : platform::FaceSubstitutes())
            if (QString::fromUtf16(s.face) == face && QFontDatabase::hasFamily(QString::fromUtf16(s.family)))
                installed << QString::fromUtf16(s.family);
        QVERIFY2(!installed.isEmpty(), "install the packages the substitution table names");
        const QFont font = platform::ResolveFace(face, 27, 0);
        QCOMPARE(QFontInfo(font).family(), installed.first());
        QVERIFY(QFontMetrics(font).inFont(QChar(u'连')));
    }

    void setupInstallsEveryStandIn()
    {
        QFile script(QStringLiteral(SUMFLASH_SOURCE_DIR "/tools/install-deps.sh"));
        QVERIFY(script.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(script.readAll());
        for (const platform::FaceSubstitute& s : platform::FaceSubstitutes())
            QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(s.debianPackage))), s.debianPackage);
    }

    void unknownFaceStillGivesAFont()
    {
        CFont font;
        // 90 is 9 points. A face that nobody knows must still give a usable font with a real
        // family name.
        QVERIFY(font.CreatePointFont(90, u"No Such Face"));
        QVERIFY(!QFontInfo(font.Data()->native->font).family().isEmpty());
    }
};

QTEST_MAIN(Drawing)
#include "test_drawing.moc"
