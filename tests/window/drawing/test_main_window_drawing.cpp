// The main window's look, grabbed offscreen: the picture behind everything, the coloured
// texts floating over it, the controls the style draws, and the icons.
#include "tests/support/qt/widgets.h"
#include "tests/support/pixels.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/template_places.h"
#include "tools/artgen/layout.h"

#include "framework/qt/drawing.h"
#include "framework/font_substitutes.h"
#include "framework/qt/font_resolution.h"

#include <QGuiApplication>
#include <QScreen>
#include <QtTest>

#include <cmath>
#include <string_view>

using pixels::Distance;
using pixels::FirstDifference;
using pixels::InkIn;
using pixels::InkRows;
using pixels::IsInk;
using pixels::Ink;

namespace {
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kMagenta = qRgb(255, 64, 255);
constexpr QRgb kWhite = qRgb(255, 255, 255);

// Places in client pixels, from the main window's template, where the background
// picture's marks were drawn for them.
QRect NumberField(int position)
{
    // The number fields' ids follow the answer's: position 1 is IDC_ANSWER + 1 and position 8 is
    // IDC_ANSWER + 8. Position 0 would be the answer itself.
    return PlaceOf(IDC_ANSWER + position);
}

// What changes the texts in the fields.
enum Step { NextQuestion,
            Reveal,
            ResumeWithNewQuestion,
            FewerNumbers };

QRect TextFields(int i)
{
    // The index is the one the tests use for the edits: 0 the largest value, 1 how many numbers, 2
    // the display time, 3 the answer time.
    static constexpr int kIds[4] = {IDC_MAXVALUE, IDC_COUNT, IDC_SHOWTIME, IDC_ANSWERTIME};
    return PlaceWithFarEdges(kIds[i]);
}

// The rows the four range hints share.
QRect HintRows()
{
    // Uniting a null rectangle with another gives that other, so the empty start adds nothing.
    QRect rows;
    for (int id : {IDC_HINT_MAXVALUE, IDC_HINT_COUNT, IDC_HINT_SHOWTIME, IDC_HINT_ANSWERTIME})
        rows |= PlaceWithFarEdges(id);
    return rows;
}

// A hint's own columns across the rows of all four.
QRect HintArea(int id)
{
    // The height comes from all four hints and only the columns from this one, so a hint is looked
    // for across the whole band.
    const QRect rows = HintRows();
    const QRect columns = PlaceOutward(id);
    return QRect(QPoint(columns.left(), rows.top()), QPoint(columns.right(), rows.bottom()));
}

QRect LeftMargin()
{
    // The far edge is already the first row beyond the frame. For a frame in rows 10 to 109 it is
    // 110, and the margin starts at 113.
    return QRect(QPoint(0, PlaceWithFarEdges(IDC_FRAME).bottom() + 3),
                 QPoint(TextFields(0).left() - 8, ClientArea().bottom()));
}

QRect AnswerLineShadow()
{
    const QRect answer = PlaceWithFarEdges(IDC_ANSWER);
    // Both corners belong to the rectangle: the band is 17 rows high, from one row below the
    // answer's far edge to 17 below it.
    return QRect(QPoint(answer.left() - 2, answer.bottom() + 1), QPoint(answer.right() + 3, answer.bottom() + 17));
}

QRect BelowTheEdits()
{
    // Measured from the first edit alone, so it suits the whole width only while the four edits
    // end at the same height.
    return QRect(QPoint(0, TextFields(0).bottom() + 2), ClientArea().bottomRight());
}

// The answer's underline in the picture: one row of pure blue.
QRect AnswerLine()
{
    return artgen::mainWindowLayout().answerLine;
}

// The numbers' and the answer's face at 20 points on a 96 dpi screen.
QFont LargeFont() { return platform::ResolveFace(QStringLiteral("Arial Black"), 27, 0); }

// The ink of `text` in the large font is as wide and high as the glyphs' outline: the font
// is the large one and the text was not shrunk.
bool MatchesLargeFontOutline(const QRect& ink, const QString& text)
{
    // The font's 27 pixels are 20 points at 96 dpi: 20 * 96 / 72 = 26.7, rounded. The comparison
    // allows the ink 2 pixels in height and 3 in width.
    const QRect outline = QFontMetrics(LargeFont()).tightBoundingRect(text);
    return std::abs(ink.height() - outline.height()) <= 2 && std::abs(ink.width() - outline.width()) <= 3;
}

QImage Picture(int scale)
{
    // Scale 1 names the plain picture; any other value gets the dense one.
    const QString name = scale == 1 ? QStringLiteral("background.bmp") : QStringLiteral("background@2x.bmp");
    // Grabs and renders here use the same format, so equal colours compare equal as whole pixel
    // values.
    return QImage(QStringLiteral(SUMFLASH_RES_DIR "/") + name).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

// Gives the tests the window's icon handle.
class DrawingHarness : public MainWindowHarness {
public:
    using CSumflashDlg::m_hIcon;
};

// Holds the window's grabbed or freshly rendered pixels against the background picture and the
// template's places. init gives each test row its own window and cleanup takes it down, so no row
// sees what another did to the clock, the fields or the run state. The recorder is declared before
// the window and so outlives it.
class MainWindowDrawing : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};
    std::unique_ptr<DrawingHarness> dlg;
    // Taken from the template, not from a window, so it can be set before init has made one.
    const QRect kAnswerField = PlaceWithFarEdges(IDC_ANSWER);

    // What the window shows now: the offscreen screen keeps each window's backing store,
    // so this is the result of the partial repaints the program asked for.
    QImage Shown() const
    {
        // The program's repaint requests wait as events; without delivering them the grab would
        // miss the latest change.
        QCoreApplication::processEvents();
        QWidget* window = WindowWidget(*dlg);
        return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    }

    // The window painted afresh at `ratio` device pixels per client pixel; without
    // DrawChildren, only what the dialog's own paint draws.
    QImage Rendered(qreal ratio = 1.0,
                    QWidget::RenderFlags flags = QWidget::DrawWindowBackground | QWidget::DrawChildren) const
    {
        QWidget* window = WindowWidget(*dlg);
        QImage image(window->size() * ratio, QImage::Format_RGB32);
        // The ratio is set only while painting, so the window draws in client coordinates onto the
        // larger image. Afterwards it is 1 again and the image counts as plain device pixels.
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::black);
        window->render(&image, QPoint(), QRegion(), flags);
        image.setDevicePixelRatio(1.0);
        return image;
    }

    // The picture with the style's group box over it: what lies beneath the texts.
    QImage Beneath() const
    {
        // Cut to the client area, so that its coordinates and size are those of a grab.
        QImage image = Picture(1).copy(WindowWidget(*dlg)->rect());
        QPainter painter(&image);
        QWidget* frame = Widget(*dlg, IDC_FRAME);
        // With no render flags the group box draws only itself, neither a background nor children,
        // and the picture stays visible inside it.
        frame->render(&painter, frame->pos(), QRegion(), QWidget::RenderFlags());
        return image;
    }

    void ClickRunButton() { dlg->ClickRunButton(); }

private slots:
    void initTestCase()
    {
        QCOMPARE(AfxGetApp(), &theApp);
        // Other platforms need not give grabWindow a window's own pixels, and the pixel tests rest
        // on that.
        QVERIFY2(QGuiApplication::platformName() == QLatin1String("offscreen"),
                 "grabs read the offscreen platform's backing store");
    }

    void init()
    {
        // Also drops what an earlier row recorded. No text is announced, so any box at all is
        // reported.
        boxes.Expect();
        dlg = MainWindowHarness::StartFresh<DrawingHarness>();
        // A failure here keeps the test function from running, so the tests use dlg without
        // looking again.
        QVERIFY(dlg);
    }

    void cleanup()
    {
        // The window goes before the record is looked at, so a box raised while it closes counts
        // too.
        dlg.reset();
        QVERIFY(boxes.shown.empty());
    }

    void pictureShowsWhereNoControlDraws_data()
    {
        // The small offsets in the rows below keep each area clear of the controls beside it,
        // since one pixel of a control's border would already fail the exact comparison.
        QTest::addColumn<QRect>("area");
        const QRect frame = PlaceWithFarEdges(IDC_FRAME);
        const QRect client = ClientArea();
        const QRect answer = kAnswerField;
        const QRect button = PlaceWithFarEdges(IDC_PAUSE);
        QTest::newRow("left margin") << LeftMargin();
        QTest::newRow("right margin") << QRect(QPoint(frame.right() + 3, 0), client.bottomRight());
        QTest::newRow("between frame and run button")
            << QRect(QPoint(0, frame.bottom() + 3), QPoint(answer.left() - 3, button.top() - 4));
        QTest::newRow("between run button and answer")
            << QRect(QPoint(button.right() + 4, answer.top() + 3), QPoint(answer.left() - 4, answer.bottom() + 13));
        QTest::newRow("right of the answer")
            << QRect(QPoint(answer.right() + 4, frame.bottom() + 3), QPoint(client.right(), answer.bottom() + 13));
        QTest::newRow("shadow under the answer line") << AnswerLineShadow();
        QTest::newRow("between the edits") << QRect(QPoint(TextFields(0).right() + 2, TextFields(0).top() - 3),
                                                    QPoint(TextFields(1).left() - 3, TextFields(0).bottom() + 2));
        QTest::newRow("labels under the edits") << BelowTheEdits();
    }

    void pictureShowsWhereNoControlDraws()
    {
        QFETCH(QRect, area);
        // An empty result means that no pixel in the area differs.
        QCOMPARE(FirstDifference(Shown(), Picture(1), area), QString());
    }

    void answerLineStaysPureBlue_data()
    {
        // Milliseconds the clock is moved on before the grab; at 4000 the result has replaced the
        // placeholder.
        QTest::addColumn<int>("at");
        QTest::addColumn<bool>("pause");
        QTest::newRow("under the placeholder") << 0 << false;
        QTest::newRow("under the result") << 4000 << false;
        QTest::newRow("paused") << 1000 << true;
    }

    void answerLineStaysPureBlue()
    {
        QFETCH(int, at);
        QFETCH(bool, pause);
        platform::AdvanceClock(at);
        if (pause) ClickRunButton();
        const QImage shown = Shown();
        const QRect line = AnswerLine();
        // The line is a single row, so its top is all there is to walk along. Text or a field's
        // background painted over it would change its colour.
        for (int x = line.left(); x <= line.right(); ++x) QCOMPARE(QColor(shown.pixel(x, line.top())), QColor(kBlue));
    }

    void labelStrokesUnderEachField_data()
    {
        QTest::addColumn<int>("label");
        QTest::newRow("largest value") << 0;
        QTest::newRow("how many numbers") << 1;
        QTest::newRow("display time") << 2;
        QTest::newRow("answer time") << 3;
    }

    void labelStrokesUnderEachField()
    {
        QFETCH(int, label);
        const artgen::Layout& layout = artgen::mainWindowLayout();
        const int centreX = layout.labels[label].centreX;
        const int characters = int(std::u16string_view(layout.labels[label].text).size());
        // Allows 9 pixels per character to each side and 5 to spare: a label of four characters
        // gets 41 to each side of its centre.
        const int half = 9 * characters + 5;
        const QRect box(QPoint(centreX - half, layout.labelInkTop - 2), QPoint(centreX + half, layout.labelInkBottom + 2));
        const QImage shown = Shown();
        // The labels are part of the picture, so the window must show them unchanged.
        QCOMPARE(FirstDifference(shown, Picture(1), box), QString());
        int blue = 0;
        for (int y = layout.labelInkTop; y <= layout.labelInkBottom; ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                const QRgb p = shown.pixel(x, y);
                // Takes only nearly pure blue; the paler pixels at smoothed edges are not counted.
                if (qBlue(p) >= 200 && qRed(p) <= 60 && qGreen(p) <= 60) ++blue;
            }
        // Equality alone would also hold if the picture had no label there. Four characters need
        // at least 60 blue pixels.
        QVERIFY2(blue >= 15 * characters, qPrintable(QString::number(blue)));
    }

    void digitsAreBlueInTheLargeFont_data()
    {
        QTest::addColumn<int>("position");
        for (int k = 1; k <= 8; ++k) QTest::newRow(qPrintable(QStringLiteral("position %1").arg(k))) << k;
    }

    void digitsAreBlueInTheLargeFont()
    {
        QFETCH(int, position);
        // Eight numbers fill all the fields, so each position in the data has digits to look at.
        dlg->Type(IDC_COUNT, u"8");
        ClickRunButton();
        const QString digits = Q(dlg->Text(IDC_ANSWER + position));
        QVERIFY(!digits.trimmed().isEmpty());

        const QRect field = NumberField(position);
        // The search reaches 8 pixels beyond the field, so ink that spilled out is found and then
        // fails the containment check. Comparing with Beneath keeps the group box's own lines from
        // counting as ink.
        const Ink ink = InkIn(Shown(), Beneath(), field.adjusted(-8, -8, 8, 8), kBlue);
        QCOMPARE(ink.stray, QString());
        QVERIFY2(field.contains(ink.bounds), qPrintable(QStringLiteral("ink at %1,%2 %3x%4").arg(ink.bounds.x()).arg(ink.bounds.y()).arg(ink.bounds.width()).arg(ink.bounds.height())));
        QVERIFY(ink.solid >= 20);
        QVERIFY(std::abs(ink.bounds.center().x() - field.center().x()) <= 3);
        // Digits shrunk to fit, or drawn in a substitute size, would miss the outline measured
        // from the large font.
        QVERIFY(MatchesLargeFontOutline(ink.bounds, digits));
    }

    void unusedFieldsShowOnlyWhatLiesBeneath()
    {
        // Four numbers at start: positions 5 to 8 hold blanks.
        const QImage shown = Shown();
        const QImage beneath = Beneath();
        // A field that filled its own background, even with nothing to say, would hide the picture
        // and differ here.
        for (int k = 5; k <= 8; ++k) QCOMPARE(FirstDifference(shown, beneath, NumberField(k)), QString());
    }

    void answerIsMagenta_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("text");
        QTest::newRow("placeholder") << 0 << QStringLiteral("稍后显示");
        // This result belongs to the question a fresh window starts with; a different first
        // question would need another text.
        QTest::newRow("result") << 4000 << QStringLiteral("36");
    }

    void answerIsMagenta()
    {
        QFETCH(int, at);
        QFETCH(QString, text);
        platform::AdvanceClock(at);
        // The text is settled first, because the outline check below measures this same string.
        QCOMPARE(Q(dlg->Text(IDC_ANSWER)), text);
        const Ink ink = InkIn(Shown(), Beneath(), kAnswerField.adjusted(-8, -8, 8, 8), kMagenta);
        QCOMPARE(ink.stray, QString());
        QVERIFY(kAnswerField.contains(ink.bounds));
        QVERIFY(ink.solid >= 20);
        QVERIFY(std::abs(ink.bounds.center().x() - kAnswerField.center().x()) <= 3);
        QVERIFY(MatchesLargeFontOutline(ink.bounds, text));
    }

    void repaintLeavesNoTraceOfOldText_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("next question") << int(NextQuestion);
        QTest::newRow("reveal") << int(Reveal);
        QTest::newRow("resume with a new question") << int(ResumeWithNewQuestion);
        QTest::newRow("fewer numbers") << int(FewerNumbers);
    }

    void repaintLeavesNoTraceOfOldText()
    {
        QFETCH(int, step);
        // Grabbed before the step: the old ink is known only from this image.
        const QImage before = Shown();
        const std::u16string numbersBefore = dlg->Numbers(8);
        switch (step) {
        case NextQuestion: platform::AdvanceClock(6000); break;
        case Reveal: platform::AdvanceClock(4000); break;
        case ResumeWithNewQuestion:
            // The first click pauses, the second resumes, and resuming brings a new question.
            ClickRunButton();
            ClickRunButton();
            break;
        case FewerNumbers:
            dlg->Type(IDC_COUNT, u"2");
            ClickRunButton();
            break;
        }
        // Revealing changes the answer only. The other steps must bring different numbers, or
        // there would be no old digits to leave traces.
        if (step != Reveal) QVERIFY(dlg->Numbers(8) != numbersBefore);
        // This image is what the partial repaints left on the screen, while the next is painted
        // whole. Old text that a repaint failed to clear shows up as a difference between the two.
        const QImage after = Shown();
        const QImage fresh = Rendered();
        const QImage beneath = Beneath();
        int traces = 0;
        QList<QRect> areas{kAnswerField};
        for (int k = 1; k <= 8; ++k) areas << NumberField(k);
        for (const QRect& area : areas) {
            QCOMPARE(FirstDifference(after, fresh, area), QString());
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    if (IsInk(before.pixel(x, y), beneath.pixel(x, y)) && !IsInk(fresh.pixel(x, y), beneath.pixel(x, y)))
                        ++traces;
        }
        // Without enough uncovered ink the comparison above would pass even if nothing were ever
        // cleared.
        QVERIFY2(traces > 50, "the step should uncover ink of the old text");
    }

    void rangeHintsWhiteWhilePausedThenGone_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QRect>("area");
        QTest::newRow("largest value") << int(IDC_HINT_MAXVALUE) << HintArea(IDC_HINT_MAXVALUE);
        QTest::newRow("how many numbers") << int(IDC_HINT_COUNT) << HintArea(IDC_HINT_COUNT);
        QTest::newRow("display time") << int(IDC_HINT_SHOWTIME) << HintArea(IDC_HINT_SHOWTIME);
        QTest::newRow("answer time") << int(IDC_HINT_ANSWERTIME) << HintArea(IDC_HINT_ANSWERTIME);
    }

    void rangeHintsWhiteWhilePausedThenGone()
    {
        QFETCH(int, id);
        QFETCH(QRect, area);
        const QImage picture = Picture(1);
        // While the program runs the hints are hidden, and their places show the bare picture.
        QCOMPARE(FirstDifference(Shown(), picture, area), QString());

        ClickRunButton();
        QVERIFY(dlg->Visible(id));
        // Looks 4 pixels beyond the area, so a hint drawn outside its place is caught by the
        // containment check.
        const Ink ink = InkIn(Shown(), picture, area.adjusted(-4, -4, 4, 4), kWhite);
        QCOMPARE(ink.stray, QString());
        QVERIFY(area.contains(ink.bounds));
        QVERIFY(ink.count >= 40);

        ClickRunButton();
        QVERIFY(!dlg->Visible(id));
        // The same widened area as before, so that white left behind around the hint is noticed
        // too.
        QCOMPARE(FirstDifference(Shown(), picture, area.adjusted(-4, -4, 4, 4)), QString());
    }

    void editsAndButtonCoverThePicture_data()
    {
        QTest::addColumn<QRect>("area");
        // True for the edits, whose ground is one palette colour; the button's face is left to the
        // style.
        QTest::addColumn<bool>("baseColour");
        QTest::newRow("largest value") << TextFields(0) << true;
        QTest::newRow("how many numbers") << TextFields(1) << true;
        QTest::newRow("display time") << TextFields(2) << true;
        QTest::newRow("answer time") << TextFields(3) << true;
        QTest::newRow("run button") << PlaceWithFarEdges(IDC_PAUSE) << false;
    }

    void editsAndButtonCoverThePicture()
    {
        QFETCH(QRect, area);
        QFETCH(bool, baseColour);
        const QImage shown = Shown();
        const QImage picture = Picture(1);
        // Three pixels in from each side leave out the border and its corners, where the picture
        // may show through.
        const QRect inside = area.adjusted(3, 3, -3, -3);
        int pictureShows = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (shown.pixel(x, y) == picture.pixel(x, y)) ++pictureShows;
        // Fewer than one pixel in fifty may equal the picture, which leaves room for chance
        // matches. Of 60 by 20 pixels, 1200 in all, 23 may match (23 * 50 = 1150) but 24 may not.
        QVERIFY2(pictureShows * 50 < inside.width() * inside.height(), qPrintable(QString::number(pictureShows)));
        if (baseColour) {
            // Left of the centred digits, the edit's own ground.
            const QPoint ground(inside.left() + 2, inside.center().y());
            // The first edit's palette stands for all four rows, so this holds while the edits
            // share one base colour.
            QCOMPARE(QColor(shown.pixel(ground)), Edit(*dlg, IDC_MAXVALUE)->palette().color(QPalette::Base));
        }
    }

    void frameLineDrawnOnEachSide_data()
    {
        QTest::addColumn<QRect>("band");
        QTest::addColumn<bool>("vertical");
        const QRect frame = PlaceWithFarEdges(IDC_FRAME);
        // The side bands are 9 columns wide and stop 27 rows short of the corners, so a straight
        // line can run their full length even if the style rounds the corners.
        QTest::newRow("left") << QRect(QPoint(frame.left() - 1, frame.top() + 27), QPoint(frame.left() + 7, frame.bottom() - 27)) << true;
        QTest::newRow("right") << QRect(QPoint(frame.right() - 8, frame.top() + 27), QPoint(frame.right(), frame.bottom() - 27)) << true;
        // This band is deeper than the others, 14 rows, because a style may draw the top line
        // lower down, level with the middle of a title.
        QTest::newRow("top") << QRect(QPoint(frame.left() + 19, frame.top()), QPoint(frame.right() - 20, frame.top() + 13)) << false;
        QTest::newRow("bottom") << QRect(QPoint(frame.left() + 19, frame.bottom() - 8), QPoint(frame.right() - 20, frame.bottom())) << false;
    }

    void frameLineDrawnOnEachSide()
    {
        QFETCH(QRect, band);
        QFETCH(bool, vertical);
        const QImage shown = Shown();
        const QImage picture = Picture(1);
        // Somewhere across the band a line runs its whole length, unlike the picture.
        bool line = false;
        const int across = vertical ? band.width() : band.height();
        const int along = vertical ? band.height() : band.width();
        // Tries one column, or one row for the horizontal bands, at a time. A candidate is dropped
        // at its first pixel close to the picture, and the search ends at the first that differs
        // all the way. With the line in column 3, columns 0 to 2 are dropped and i = 3 leaves line
        // true.
        for (int i = 0; i < across && !line; ++i) {
            line = true;
            for (int j = 0; j < along && line; ++j) {
                const QPoint p = vertical ? QPoint(band.left() + i, band.top() + j) : QPoint(band.left() + j, band.top() + i);
                line = Distance(shown.pixel(p), picture.pixel(p)) > 30;
            }
        }
        QVERIFY(line);
    }

    void longProductDrawnWholeInTheAnswerField()
    {
        // Eight numbers of at most three digits: 999 to the eighth power is about 9.92 * 10^23,
        // which has 24 digits.
        dlg->Type(IDC_MAXVALUE, u"1000");
        dlg->Type(IDC_COUNT, u"8");
        dlg->SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0);
        // A start of the generator whose eight numbers, all near 999, multiply to 24 digits: the longest.
        CrtSrand(963438853u);
        // The click draws the numbers, so the generator is set just before it; anything drawn in
        // between would change the question.
        ClickRunButton();
        // Shows that the seed still gives the longest case; a shorter product would make the
        // checks below prove less.
        QCOMPARE(int(dlg->Result().size()), 24);
        QVERIFY(!dlg->m_bAdd);
        // The product stays hidden until the answer is due.
        platform::AdvanceClock(4000);
        QCOMPARE(Q(dlg->Text(IDC_ANSWER)), Q(dlg->Result()));

        const QImage shown = Shown();
        const QImage beneath = Beneath();
        const Ink ink = InkIn(shown, beneath, kAnswerField.adjusted(-8, -8, 8, 8), kMagenta);
        QCOMPARE(ink.stray, QString());
        // Clipped text would run into the field's edges.
        QVERIFY(kAnswerField.adjusted(2, 2, -2, -2).contains(ink.bounds));
        QVERIFY(ink.solid >= 20);
        const auto lines = InkRows(shown, beneath, kAnswerField);
        const bool spansField = ink.bounds.left() <= kAnswerField.left() + 12 && ink.bounds.right() >= kAnswerField.right() - 12;
        // The product may be broken into two lines; a single line has to come within 12 pixels of
        // both ends of the field.
        QVERIFY(lines.size() == 2 || spansField);
        for (const auto& [top, bottom] : lines) {
            const Ink line = InkIn(shown, beneath, QRect(kAnswerField.left(), top, kAnswerField.width(), bottom - top + 1), kMagenta);
            // Each line fills at least six tenths of the field, 120 pixels of 200, so the text was
            // not made needlessly small or split unevenly.
            QVERIFY(line.bounds.width() * 10 >= kAnswerField.width() * 6);
        }
        const QRect line = AnswerLine();
        // Even the longest text, on two lines, must leave the underline in the picture untouched.
        for (int x = line.left(); x <= line.right(); ++x) QCOMPARE(QColor(shown.pixel(x, line.top())), QColor(kBlue));
    }

    void densePictureAtRatioTwo_data()
    {
        QTest::addColumn<QRect>("area");
        const QRect hints = HintRows();
        QTest::newRow("labels under the edits") << BelowTheEdits();
        QTest::newRow("band behind the range hints")
            << QRect(QPoint(0, hints.top() - 10), QPoint(ClientArea().right(), hints.bottom() + 5));
        QTest::newRow("left margin") << LeftMargin();
        QTest::newRow("shadow under the answer line") << AnswerLineShadow();
    }

    void densePictureAtRatioTwo()
    {
        QFETCH(QRect, area);
        const QImage rendered = Rendered(2.0);
        const QImage dense = Picture(2);
        const QImage plain = Picture(1);
        // Scaling without smoothing repeats each pixel as a block of two by two, which is how the
        // plain picture would look at this ratio.
        const QImage upscaled = plain.scaled(plain.size() * 2);
        // Position and size are doubled, not the corners: columns 10 to 39 become 20 to 79,
        // whereas doubling the last column would stop at 78 and lose one.
        const QRect area2x(area.topLeft() * 2, area.size() * 2);
        QCOMPARE(FirstDifference(rendered, dense, area2x), QString());
        // Only a grab of the dense picture can match it where the two pictures differ.
        int unlikeUpscale = 0;
        for (int y = area2x.top(); y <= area2x.bottom(); ++y)
            for (int x = area2x.left(); x <= area2x.right(); ++x)
                if (dense.pixel(x, y) != upscaled.pixel(x, y)) ++unlikeUpscale;
        // The two pictures must really differ in this area, or matching the dense one would say
        // nothing about which was used.
        QVERIFY2(unlikeUpscale > 500, qPrintable(QString::number(unlikeUpscale)));
    }

    void windowIconsBigAndSmall()
    {
        QVERIFY(dlg->m_hIcon);
        // One handle serves as both the big (TRUE) and the small (FALSE) icon.
        QCOMPARE(dlg->GetIcon(TRUE), dlg->m_hIcon);
        QCOMPARE(dlg->GetIcon(FALSE), dlg->m_hIcon);
        const QList<QSize> sizes = WindowWidget(*dlg)->windowIcon().availableSizes();
        // The one icon has to bring its own image for each size, so none is left to scaling.
        for (int size : {16, 32, 48}) QVERIFY(sizes.contains(QSize(size, size)));
        QCOMPARE(reinterpret_cast<HICON>(dlg->SendMessage(WM_QUERYDRAGICON)), dlg->m_hIcon);
    }

    void minimisedWindowShowsIconCentred()
    {
        QWidget* window = WindowWidget(*dlg);
        const QImage picture = Picture(1).copy(window->rect());
        // Without DrawChildren only the dialog's own paint is compared, and before minimising that
        // is the bare picture, with no icon.
        QCOMPARE(FirstDifference(Rendered(1.0, QWidget::DrawWindowBackground), picture, picture.rect()), QString());

        window->showMinimized();
        QVERIFY(dlg->IsIconic());
        dlg->SendMessage(WM_PAINT);  // outside a paint there is nothing to draw on, and no harm
        QVERIFY(!Rendered().isNull());  // the controls paint over a minimised window too
        // The dialog's own paint: the picture, and the icon in the middle.
        QImage expected = picture;
        {
            // The painter ends with this block, so the image is finished before it is compared.
            QPainter painter(&expected);
            // The + 1 rounds an odd remainder up: a width of 491 leaves 459, and 460 / 2 puts the
            // icon at 230; a width of 490 gives 459 / 2 = 229.
            dlg->m_hIcon->icon.paint(&painter, QRect((window->width() - 32 + 1) / 2, (window->height() - 32 + 1) / 2, 32, 32));
        }
        // The icon must have left a mark on the picture, or the next comparison would pass without
        // one being drawn.
        QVERIFY(expected != picture);
        QCOMPARE(FirstDifference(Rendered(1.0, QWidget::DrawWindowBackground), expected, picture.rect()), QString());

        window->showNormal();
        QVERIFY(!dlg->IsIconic());
        // Once restored, the same paint leaves the icon out again.
        QCOMPARE(FirstDifference(Rendered(1.0, QWidget::DrawWindowBackground), picture, picture.rect()), QString());
    }
};

QTEST_MAIN(MainWindowDrawing)
#include "test_main_window_drawing.moc"
