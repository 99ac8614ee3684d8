/*
 * Starts the main window and prints how its screen grab, a fresh render and the background picture
 * compare pixel by pixel, saving some of the images under /tmp/probe. Only the application object
 * and the window's start are checked; the rest is output for a person to read. The clock is moved
 * on once to compare grab and render again after the next question, and a last render at ratio two
 * is held against the double-size picture.
 */
#include "tests/support/main_window_harness.h"

#include <QScreen>
#include <QtTest>

class Probe : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QCOMPARE(AfxGetApp(), &theApp); }
    void probe()
    {
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness dlg;
        QVERIFY(dlg.Start());
        QWidget* w = dlg.Window();
        auto render = [&](qreal ratio = 1.0) {
            // The image has the window's size times the ratio, and setting the same ratio on it
            // lets the window paint in client coordinates: 400 by 300 at ratio 2 fills 800 by 600
            // pixels.
            QImage image(w->size() * ratio, QImage::Format_RGB32);
            image.setDevicePixelRatio(ratio);
            image.fill(Qt::black);
            w->render(&image);
            return image;
        };
        auto screen = [&] {
            // Pending repaints have to be delivered before the grab, or it shows an older state.
            QCoreApplication::processEvents();
            qDebug() << "exposed" << w->windowHandle()->isExposed();
            return w->screen()->grabWindow(w->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        QImage pic(SUMFLASH_RES_DIR "/background.bmp");
        pic = pic.convertToFormat(QImage::Format_RGB32);
        QImage s = screen();
        qDebug() << "screen" << s.size() << s.devicePixelRatio() << w->windowHandle() << w->winId();
        // Saving does not create directories: /tmp/probe has to exist for the images to appear.
        s.save("/tmp/probe/screen0.png");
        QImage r = render();
        int diff = 0;
        for (int y = 0; y < r.height(); ++y) for (int x = 0; x < r.width(); ++x) if (s.size()==r.size() && s.pixel(x,y)!=r.pixel(x,y)) ++diff;
        qDebug() << "screen vs render diff" << diff;
        // picture diff map
        QImage d(r.size(), QImage::Format_RGB32);
        // Black where the render equals the picture, white where something was drawn over it.
        for (int y = 0; y < r.height(); ++y) for (int x = 0; x < r.width(); ++x) d.setPixel(x,y, r.pixel(x,y)==pic.pixel(x,y)? qRgb(0,0,0): qRgb(255,255,255));
        d.save("/tmp/probe/diff0.png");
        // blend check in field 1
        for (int x = 154; x < 160; ++x) { QRgb p = r.pixel(x, 52), q = pic.pixel(x,52); if (p!=q) qDebug() << x << qRed(p) << qGreen(p) << qBlue(p) << "pic" << qRed(q) << qGreen(q) << qBlue(q); }
        qDebug() << "edit base" << dlg.Edit(IDC_MAXVALUE)->palette().color(QPalette::Base) << QColor(r.pixel(52, 303)) << QColor(pic.pixel(52,303)) << dlg.Edit(IDC_MAXVALUE)->geometry() << dlg.RunButton()->geometry() << dlg.Widget(IDC_FRAME)->geometry() << dlg.Widget(IDC_ANSWER)->geometry();
        for (int id = 1001; id <= 1019; ++id) if (dlg.Widget(id)) qDebug() << id << dlg.Widget(id)->geometry();
        for (int x = 0; x < 20; ++x) qDebug() << "gb col" << x << QColor(r.pixel(x, 100)) << QColor(pic.pixel(x,100));
        for (int y = 0; y < 12; ++y) qDebug() << "gb row" << y << QColor(r.pixel(100, y)) << QColor(pic.pixel(100,y));
        platform::AdvanceClock(6000);
        QImage s2 = screen();
        s2.save("/tmp/probe/screen6000.png");
        QImage r2 = render();
        diff = 0;
        for (int y = 0; y < r2.height(); ++y) for (int x = 0; x < r2.width(); ++x) if (s2.pixel(x,y)!=r2.pixel(x,y)) ++diff;
        qDebug() << "after next question screen vs render diff" << diff;
        QImage r2x = render(2.0);
        QImage pic2(SUMFLASH_RES_DIR "/background@2x.bmp");
        pic2 = pic2.convertToFormat(QImage::Format_RGB32);
        int eq2 = 0, eqUp = 0, n = 0;
        // These are doubled pixels: rows 640 to 699 are client rows 320 to 349. eq2 counts matches
        // with the dense picture, eqUp matches with the plain one enlarged, where (979, 699) reads
        // (489, 349); n ends at 60 * 980 = 58800.
        for (int y = 640; y < 700; ++y) for (int x = 0; x < 980; ++x) { ++n; if (r2x.pixel(x,y)==pic2.pixel(x,y)) ++eq2; if (r2x.pixel(x,y)==pic.pixel(x/2,y/2)) ++eqUp; }
        qDebug() << "2x labels region" << n << eq2 << eqUp << r2x.size();
    }
};

QTEST_MAIN(Probe)
#include "test_main_window_drawing.moc"
