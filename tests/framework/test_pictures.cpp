// Bitmap resources decoded once and shared, and erases that copy only what is repainted.
#include "fixture.h"

#include "framework/gdi_data.h"
#include "framework/qt/drawing.h"
#include "framework/resources.h"
#include "framework/testing.h"

#include <QBuffer>
#include <QPaintEngine>
#include <QtTest>

using fixture::FixtureDialog;

namespace {

// Records the images drawn on it and draws nothing.
class RecordingEngine : public QPaintEngine {
public:
    // The target is in the painter's coordinates and the source in the image's own pixels. The
    // image size is kept so that a test can tell the picture's draws from others.
    struct Draw {
        QRectF target;
        QRectF source;
        QSize imageSize;
    };
    std::vector<Draw> draws;

    // Claiming every feature keeps QPainter from emulating some of them, which could turn one
    // image draw into other calls.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    // QPainter stays inactive on a device whose engine refuses to begin, and then nothing would be
    // recorded.
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem&) override {}
    void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags) override
    {
        draws.push_back({r, sr, image.size()});
    }
    Type type() const override { return QPaintEngine::User; }

    // Image pixels copied from images of `size`.
    qreal PixelsFrom(QSize size) const
    {
        // A plain sum over the draws: an area copied twice counts twice, so needless repeated
        // copying shows up as well as copying too much.
        qreal n = 0;
        for (const Draw& d : draws)
            if (d.imageSize == size) n += d.source.width() * d.source.height();
        return n;
    }
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(QSize size, qreal ratio) : m_size(size), m_ratio(ratio) {}
    // Mutable because paintEngine() is const but has to hand out an engine that can be changed;
    // the tests read the draws from here after rendering.
    mutable RecordingEngine engine;
    QPaintEngine* paintEngine() const override { return &engine; }

protected:
    // QPainter and QWidget::render learn the device's size and density from these answers alone.
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return m_size.width();
        case PdmHeight: return m_size.height();
        case PdmDevicePixelRatio: return int(m_ratio);
        // The plain ratio above is cut to a whole number; this form carries the fraction,
        // multiplied by Qt's fixed scale.
        case PdmDevicePixelRatioScaled: return int(m_ratio * devicePixelRatioFScale());
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDepth: return 32;
        default: return QPaintDevice::metric(m);
        }
    }

private:
    QSize m_size;
    qreal m_ratio;
};

// A picture file of its own for each test, so each starts with nothing decoded.
struct PictureFiles {
    // These own the bytes that the spans only point into, so a PictureFiles must outlive whatever
    // still reads its spans.
    QByteArray plain, dense;
    std::span<const unsigned char> Plain() const { return Span(plain); }
    std::span<const unsigned char> Dense() const { return Span(dense); }
    static std::span<const unsigned char> Span(const QByteArray& b)
    {
        return {reinterpret_cast<const unsigned char*>(b.constData()), std::size_t(b.size())};
    }
};

// Encodes a one-colour image in memory. RGB32 has no transparency, so the colour read back after
// drawing is exactly the one filled in here.
QByteArray Bmp(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    image.save(&buffer, "BMP");
    return bytes;
}

PictureFiles NewPicture()
{
    // The dense picture has twice the width and height of the plain one, and another colour, so a
    // single pixel of the result tells which of the two was drawn.
    return {Bmp(QSize(40, 30), Qt::red), Bmp(QSize(80, 60), Qt::blue)};
}

QImage Render(QWidget* w, qreal ratio, const QRegion& region = QRegion(),
              QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren)
{
    // The image is sized in device pixels and then given the ratio, so the widget covers it
    // exactly. The black fill marks whatever the widget does not paint.
    QImage image(w->size() * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::black);
    // A source region is drawn at the target offset; keep it where it is in the widget.
    w->render(&image, region.boundingRect().topLeft(), region, flags);
    return image;
}

}  // namespace

// Sharing is tested with the fixture's bitmap resource, decoding with picture files made on the
// spot, and erasing with a FixtureDialog that has paintPicture set. The erase tests measure in two
// ways: RecordingDevice counts the image pixels copied, and Render gives real pixels to compare.
class Pictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Runs once before the tests: LoadBitmap and Create both look up their ids in these
        // resources.
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
    }

    void loadedBitmapsShareOnePicture()
    {
        CBitmap first, second;
        QVERIFY(first.LoadBitmap(fixture::IDB_PICTURE));
        QVERIFY(second.LoadBitmap(fixture::IDB_PICTURE));
        // Compares addresses, not pixels: two equal but separate decodings would fail here.
        QCOMPARE(first.Data()->picture.get(), second.Data()->picture.get());
        // The first bitmap still holds the picture at this point, so the test covers a release by
        // one of several users, not by the last one.
        second.DeleteObject();
        CBitmap third;  // loaded again after a release: still the same picture
        QVERIFY(third.LoadBitmap(fixture::IDB_PICTURE));
        QCOMPARE(first.Data()->picture.get(), third.Data()->picture.get());
    }

    void onlyTheTargetsDensityIsDecoded_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<bool>("dense");
        QTest::newRow("plain target") << 1.0 << false;
        QTest::newRow("dense target") << 2.0 << true;
    }

    void onlyTheTargetsDensityIsDecoded()
    {
        QFETCH(qreal, ratio);
        QFETCH(bool, dense);
        const PictureFiles files = NewPicture();
        const auto picture = platform::detail::SharePicture(files.Plain(), files.Dense());
        QVERIFY(picture);
        QCOMPARE(picture->Size(), QSize(40, 30));  // read from the header
        // Asked after Size() on purpose: learning the size must not have decoded either image.
        QVERIFY(!picture->Decoded(false) && !picture->Decoded(true));

        QImage target(QSize(40, 30) * ratio, QImage::Format_RGB32);
        target.setDevicePixelRatio(ratio);
        QPainter painter(&target);
        platform::detail::CopyPicture(painter, *picture, QRect(0, 0, 40, 30), QPoint(), QRegion());
        // Qt gives each newly made image another cache key. Taken after the first copy and
        // compared after the second, it would differ if the picture had been decoded again.
        const qint64 decoded = picture->ImageFor(ratio).cacheKey();
        platform::detail::CopyPicture(painter, *picture, QRect(0, 0, 40, 30), QPoint(), QRegion());
        // The painter must finish before the target's pixels are read.
        painter.end();
        QCOMPARE(picture->Decoded(dense), true);
        QCOMPARE(picture->Decoded(!dense), false);
        QCOMPARE(picture->ImageFor(ratio).cacheKey(), decoded);  // decoded once, kept
        // The far corner shows both which picture was used and that the copy reaches the end. At
        // ratio 2 the target is 80 × 60, so this is pixel (79, 59) and must be blue.
        QCOMPARE(target.pixelColor(target.width() - 1, target.height() - 1), dense ? QColor(Qt::blue) : QColor(Qt::red));
    }

    void dataThatIsNoPictureLoadsNothing()
    {
        static const unsigned char junk[] = {'n', 'o', 't', ' ', 'a', ' ', 'p', 'i', 'c'};
        // Both bad data and no data at all give a null picture, so callers have to test the result
        // before using it.
        QVERIFY(!platform::detail::SharePicture(junk, {}));
        QVERIFY(!platform::detail::SharePicture({}, {}));
    }

    void eraseCopiesOnlyTheRepaintedArea_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("plain") << 1.0;
        QTest::newRow("dense") << 2.0;
    }

    void eraseCopiesOnlyTheRepaintedArea()
    {
        QFETCH(qreal, ratio);
        FixtureDialog dlg;
        dlg.paintPicture = true;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        QWidget* w = fixture::WidgetOf(&dlg);
        // The recorded draws are picked out by this size: 300 × 120 for the plain picture, 600 ×
        // 240 for the dense one. Choosing the wrong density would therefore count as zero pixels.
        const QSize pictureSize = QSize(300, 120) * ratio;

        RecordingDevice whole(w->size() * ratio, ratio);
        w->render(&whole);
        // The dialog may be smaller than the picture, and then only the part inside it is
        // expected.
        const QSize shown = w->size().boundedTo(QSize(300, 120));
        // The count is in image pixels, so the area in widget units is multiplied by the ratio
        // once for each direction.
        QCOMPARE(whole.engine.PixelsFrom(pictureSize), shown.width() * shown.height() * ratio * ratio);

        // Two small areas, apart: each copied, nothing between them.
        const QRegion area = QRegion(5, 5, 20, 8) + QRegion(200, 60, 10, 10);
        RecordingDevice part(w->size() * ratio, ratio);
        w->render(&part, QPoint(), area);
        // 160 + 100 gives 260 pixels at ratio 1 and 1040 at ratio 2. Copying the region's bounding
        // rectangle instead would take 205 × 65, or 13325, at ratio 1.
        QCOMPARE(part.engine.PixelsFrom(pictureSize), (20 * 8 + 10 * 10) * ratio * ratio);
    }

    void partialEraseLooksLikeTheWhole()
    {
        FixtureDialog dlg;
        dlg.paintPicture = true;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        QWidget* w = fixture::WidgetOf(&dlg);
        const QRect area(140, 50, 30, 12);  // across the picture's red and green halves
        const QImage whole = Render(w, 1.0);
        const QImage part = Render(w, 1.0, area);
        // QRect's bottom() and right() are the last row and column inside it, here 61 and 169, so
        // both loops include them.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) QCOMPARE(part.pixel(x, y), whole.pixel(x, y));
        QCOMPARE(part.pixelColor(0, 0), QColor(Qt::black));  // outside the area: untouched
    }
};

QTEST_MAIN(Pictures)
#include "test_pictures.moc"
