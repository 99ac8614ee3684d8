// The main window and the About box as their templates lay them out: every control's
// kind, place, style, text and visibility, the tab order, the fixed windows, and the
// number grid filling from the centre.
#include "tests/support/main_window_design.h"
#include "tests/support/qt/widgets.h"
#include "tests/support/recording_presenter.h"
#include "window/about_dlg.h"
#include "framework/qt/drawing.h"
#include "framework/icons.h"

#include <QGroupBox>
#include <QPainter>
#include <QScreen>
#include <QtTest>

#include <climits>
#include <cmath>
#include <memory>

using platform::detail::Window;
using platform::detail::WindowKind;

namespace {
// Dialog units to client pixels: 1.5 pixels a unit, halves rounded away from zero.
int Px(int units)
{
    // For example, 327 units make 490.5 and give 491 pixels, while 210 units give exactly 315.
    return int(std::lround(units * 1.5));
}

// Both edges are converted, not the position and the size, so controls that share an edge in units
// share it in pixels. With x 1 and w 1 the edges fall at 2 and 3, one pixel apart, whereas
// converting the width alone would give 2.
QRect UnitsToPixels(int x, int y, int w, int h)
{
    // This QRect constructor takes the last pixel inside the rectangle as its second corner, hence
    // the 1 taken off each far edge.
    return QRect(QPoint(Px(x), Px(y)), QPoint(Px(x + w) - 1, Px(y + h) - 1));
}

// Passes width and height on, because QRect's right() and bottom() are one less than the far edges
// the conversion needs.
QRect UnitsToPixels(const QRect& units)
{
    return UnitsToPixels(units.x(), units.y(), units.width(), units.height());
}

// Icon controls keep the icon's own 32 x 32 pixels at their origin.
QRect IconPixels(int x, int y)
{
    // Only the origin is scaled: 11, 17 units become 17, 26 pixels, from 16.5 and 25.5.
    return QRect(Px(x), Px(y), 32, 32);
}

// CRect's right and bottom lie just outside the rectangle, so the size is passed on. Handing both
// corners to QRect would make it one pixel too wide and too high.
QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Where a control lies in its dialog's client area, as the program itself asks.
QRect ClientRectOf(const CWnd& dialog, const CWnd& control)
{
    CRect r;
    control.GetWindowRect(r);
    // GetWindowRect answers in screen coordinates; converting them makes the result independent of
    // where the dialog stands on the screen.
    dialog.ScreenToClient(r);
    return ToQRect(r);
}

QString TextOf(const CWnd& wnd)
{
    CString text;
    wnd.GetWindowText(text);
    // fromStdU16String takes a std::u16string, so the viewed characters are first copied into one.
    return QString::fromStdU16String(std::u16string(text.View()));
}

QString KindName(WindowKind kind)
{
    // There is no default case, so a compiler that warns about unhandled enumerators points here
    // when WindowKind grows. A value outside the list yields a null string, which equals no kind
    // named in the tables.
    switch (kind) {
    case WindowKind::Dialog: return QStringLiteral("dialog");
    case WindowKind::Static: return QStringLiteral("static");
    case WindowKind::Edit: return QStringLiteral("edit");
    case WindowKind::PushButton: return QStringLiteral("button");
    case WindowKind::GroupBox: return QStringLiteral("group box");
    case WindowKind::Icon: return QStringLiteral("icon");
    case WindowKind::ComboBox: return QStringLiteral("combo box");
    case WindowKind::CheckBox: return QStringLiteral("check box");
    }
    return {};
}

// The kind as the Qt widget class tells it; statics and icons share one class.
QString WidgetKindName(const QWidget* w)
{
    if (qobject_cast<const QLineEdit*>(w)) return QStringLiteral("edit");
    if (qobject_cast<const QPushButton*>(w)) return QStringLiteral("button");
    if (qobject_cast<const QGroupBox*>(w)) return QStringLiteral("group box");
    // Any other widget class ends up here as well, so this answer only says that the widget is
    // none of the three above.
    return QStringLiteral("static or icon");
}

// The template style bits the framework acts on: visibility, enabling, border, tab stop,
// and the class styles for alignment, prefixes, centring, digits only and kind.
constexpr DWORD kHonouredStyles = WS_VISIBLE | WS_DISABLED | WS_BORDER | WS_TABSTOP | SS_TYPEMASK | SS_NOPREFIX |
                                  SS_CENTERIMAGE | ES_AUTOHSCROLL | ES_NUMBER;

// Shared by the eight number fields and the answer field: SS_CENTER centres the text across,
// SS_CENTERIMAGE down the field.
constexpr DWORD kNumberStyle = WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE;
// ES_CENTER is not named in kHonouredStyles, but its value 1 lies within SS_TYPEMASK, so it
// survives the masking and is compared.
constexpr DWORD kSettingStyle = WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_CENTER | ES_AUTOHSCROLL | ES_NUMBER;
// The hints keep WS_VISIBLE in their style although their rows expect them hidden. Style and
// actual visibility are compared separately, so neither may be derived from the other here.
constexpr DWORD kHintStyle = WS_VISIBLE | SS_CENTER;

// One constant serves both the main window's caption and the About text, so the two are held to
// the same address.
const QString kMakerUrl = QStringLiteral(SUMFLASH_MAKER_URL);

}  // namespace

// Compares live windows with tables of literal values. init starts a new main window before each
// test and each data row and cleanup drops it, so a test may type, click or move the focus without
// affecting the next one.
class MainWindowLayout : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};
    // Normally lives from init to cleanup; a test that needs a main window of its own drops it
    // earlier. Being declared after the presenter, it is also destroyed before it.
    std::unique_ptr<MainWindowHarness> dlg;

    static int IdOf(const QWidget* w)
    {
        // A widget without a framework window gives 0, so focus in an unexpected place shows up as
        // a wrong id in the compared list.
        const Window* window = platform::detail::WindowOf(w);
        return window ? window->Id() : 0;
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first init, so a wrong application object stops the run before any
        // main window is started.
        QCOMPARE(AfxGetApp(), &theApp);
    }

    void init()
    {
        // The expectation is emptied before the window starts, so a box raised during start-up
        // already counts as unexpected.
        boxes.Expect();
        dlg = MainWindowHarness::StartFresh();
        // A failure inside init makes QtTest skip the test itself, which is why the tests use dlg
        // without checking it again.
        QVERIFY(dlg);
    }

    // QtTest calls this after a failed test too, so a window left in an odd state does not reach
    // the next row.
    void cleanup() { dlg.reset(); }

    // The order cannot be worked out from the ids. By id the answer field comes first and numbers
    // 1 to 8 follow it, while in the template it stands between numbers 6 and 7.
    void nineteenControlsInTemplateOrder()
    {
        QList<int> ids;
        for (const Window* control : dlg->m_hWnd->Controls()) ids << control->Id();
        QCOMPARE(ids, QList<int>({IDC_NUM1, IDC_NUM2, IDC_NUM3, IDC_NUM4, IDC_NUM5, IDC_NUM6, IDC_ANSWER, IDC_NUM7,
                                  IDC_NUM8, IDC_MAXVALUE, IDC_COUNT, IDC_SHOWTIME, IDC_ANSWERTIME, IDC_FRAME,
                                  IDC_PAUSE, IDC_HINT_MAXVALUE, IDC_HINT_COUNT, IDC_HINT_SHOWTIME,
                                  IDC_HINT_ANSWERTIME}));
    }

    // Each control once the first question is up, where the design puts it: numbers 14 2 7 13 in positions 1 to 4,
    // the rest still blank, the placeholder in the answer field, the hints hidden.
    void mainWindowControl_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<uint>("style");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("visible");
        // Two spaces, not an empty string: an unused number field holds exactly what the exchange
        // writes into it.
        const QString blank = QStringLiteral("  ");
        QTest::newRow("IDC_NUM1") << int(IDC_NUM1) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM1)) << uint(kNumberStyle) << "14" << true;
        QTest::newRow("IDC_NUM2") << int(IDC_NUM2) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM2)) << uint(kNumberStyle) << "2" << true;
        QTest::newRow("IDC_NUM3") << int(IDC_NUM3) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM3)) << uint(kNumberStyle) << "7" << true;
        QTest::newRow("IDC_NUM4") << int(IDC_NUM4) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM4)) << uint(kNumberStyle) << "13" << true;
        // The default count of 4 leaves positions 5 to 8 without a number. They are still shown,
        // so blank text and not hiding is what marks them as unused here.
        QTest::newRow("IDC_NUM5") << int(IDC_NUM5) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM5)) << uint(kNumberStyle) << blank << true;
        QTest::newRow("IDC_NUM6") << int(IDC_NUM6) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM6)) << uint(kNumberStyle) << blank << true;
        QTest::newRow("IDC_ANSWER") << int(IDC_ANSWER) << "static" << UnitsToPixels(DesignedUnits(IDC_ANSWER)) << uint(kNumberStyle) << "稍后显示" << true;
        QTest::newRow("IDC_NUM7") << int(IDC_NUM7) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM7)) << uint(kNumberStyle) << blank << true;
        QTest::newRow("IDC_NUM8") << int(IDC_NUM8) << "static" << UnitsToPixels(DesignedUnits(IDC_NUM8)) << uint(kNumberStyle) << blank << true;
        QTest::newRow("IDC_MAXVALUE") << int(IDC_MAXVALUE) << "edit" << UnitsToPixels(DesignedUnits(IDC_MAXVALUE)) << uint(kSettingStyle) << "15" << true;
        QTest::newRow("IDC_COUNT") << int(IDC_COUNT) << "edit" << UnitsToPixels(DesignedUnits(IDC_COUNT)) << uint(kSettingStyle) << "4" << true;
        QTest::newRow("IDC_SHOWTIME") << int(IDC_SHOWTIME) << "edit" << UnitsToPixels(DesignedUnits(IDC_SHOWTIME)) << uint(kSettingStyle) << "4000" << true;
        QTest::newRow("IDC_ANSWERTIME") << int(IDC_ANSWERTIME) << "edit" << UnitsToPixels(DesignedUnits(IDC_ANSWERTIME)) << uint(kSettingStyle) << "2000" << true;
        QTest::newRow("IDC_FRAME") << int(IDC_FRAME) << "group box" << UnitsToPixels(DesignedUnits(IDC_FRAME)) << uint(WS_VISIBLE | BS_GROUPBOX) << "" << true;
        // BS_PUSHBUTTON is 0 and adds no bit; it only completes the row. What the comparison
        // requires is a visible control with a tab stop, no border and type bits of 0.
        QTest::newRow("IDC_PAUSE") << int(IDC_PAUSE) << "button" << UnitsToPixels(DesignedUnits(IDC_PAUSE)) << uint(WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON) << "●心算进行中" << true;
        QTest::newRow("IDC_HINT_MAXVALUE") << int(IDC_HINT_MAXVALUE) << "static" << UnitsToPixels(DesignedUnits(IDC_HINT_MAXVALUE)) << uint(kHintStyle) << "2—1000" << false;
        QTest::newRow("IDC_HINT_COUNT") << int(IDC_HINT_COUNT) << "static" << UnitsToPixels(DesignedUnits(IDC_HINT_COUNT)) << uint(kHintStyle) << "2—8" << false;
        QTest::newRow("IDC_HINT_SHOWTIME") << int(IDC_HINT_SHOWTIME) << "static" << UnitsToPixels(DesignedUnits(IDC_HINT_SHOWTIME)) << uint(kHintStyle) << "500—60000" << false;
        QTest::newRow("IDC_HINT_ANSWERTIME") << int(IDC_HINT_ANSWERTIME) << "static" << UnitsToPixels(DesignedUnits(IDC_HINT_ANSWERTIME)) << uint(kHintStyle) << "500—60000" << false;
    }

    // Looks at each control from both sides, the framework's window object and the Qt widget
    // behind it, so a mismatch between the two fails even when one side alone looks right.
    void mainWindowControl()
    {
        QFETCH(int, id);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(uint, style);
        QFETCH(QString, text);
        QFETCH(bool, visible);
        CWnd* control = dlg->GetDlgItem(id);
        // Both pointers are needed below, so an unknown id or a control without a window stops the
        // row here.
        QVERIFY(control && control->m_hWnd);
        QCOMPARE(KindName(control->m_hWnd->Kind()), kind);
        QWidget* widget = &platform::detail::Widget(*control->m_hWnd);
        // The widget class cannot tell a static from an icon, so a static is compared with the
        // joint name and the exact kind rests on the check above.
        if (kind == u"static") QCOMPARE(WidgetKindName(widget), QStringLiteral("static or icon"));
        else QCOMPARE(WidgetKindName(widget), kind);
        QCOMPARE(ClientRectOf(*dlg, *control), rect);
        // Bits outside the mask are dropped from the actual style only, so an expected style has
        // to be built from masked bits alone.
        QCOMPARE(control->m_hWnd->Style() & kHonouredStyles, DWORD(style));
        QCOMPARE(TextOf(*control), text);
        // isHidden tells the control's own state. isVisible would also depend on whether the
        // parent window is shown.
        QCOMPARE(!widget->isHidden(), visible);
        // Every control, those inside the group box too, must be a direct child of the dialog,
        // which gives all of them one origin for their coordinates.
        QCOMPARE(widget->parentWidget(), WindowWidget(*dlg));
    }

    void settingsFieldsAreCentredFramedDigitsOnly_data()
    {
        QTest::addColumn<int>("id");
        QTest::newRow("IDC_MAXVALUE") << int(IDC_MAXVALUE);
        QTest::newRow("IDC_COUNT") << int(IDC_COUNT);
        QTest::newRow("IDC_SHOWTIME") << int(IDC_SHOWTIME);
        QTest::newRow("IDC_ANSWERTIME") << int(IDC_ANSWERTIME);
    }

    void settingsFieldsAreCentredFramedDigitsOnly()
    {
        QFETCH(int, id);
        QLineEdit* edit = Edit(*dlg, id);
        QVERIFY(edit);
        QCOMPARE(edit->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(edit->hasFrame());
        // The letter and the minus sign are dropped and the digits on either side close up to 78.
        // None of the field's default text is left, so the typed text takes its place.
        dlg->Type(id, u"7a-8");
        QCOMPARE(edit->text(), QStringLiteral("78"));
    }

    // Before the first question the exchange writes two spaces into every number field
    // and the answer field, and the defaults into the settings fields.
    void firstExchangeWritesBlanksAndDefaults()
    {
        // The fields have to be read during start-up, because the first question overwrites the
        // blanks in positions 1 to 4 before Start returns. Overriding the exchange gives access to
        // them at the right moment.
        class FirstExchangeProbe : public MainWindowHarness {
        public:
            // Also serves as the marker that the first write has been captured: it is empty until
            // then.
            QStringList written;

        protected:
            void DoDataExchange(CDataExchange* dx) override
            {
                // The base exchange goes first, since the texts are in the controls only after it
                // has run.
                MainWindowHarness::DoDataExchange(dx);
                // m_bSaveAndValidate is false when data goes from the members to the controls.
                // Later writes find the list filled and leave it alone, so only the first one is
                // recorded.
                if (!dx->m_bSaveAndValidate && written.isEmpty())
                    for (int id = IDC_ANSWER; id <= IDC_ANSWERTIME; ++id) written << Q(Text(id));
            }
        };
        // The window from init is dropped first, so the probe does not start beside another main
        // window.
        dlg.reset();
        MainWindowHarness::PrepareProgramStart();
        FirstExchangeProbe probe;
        // Start is called on the finished object, so the virtual exchange reaches the probe's
        // override.
        QVERIFY(probe.Start());
        const QString blank = QStringLiteral("  ");
        // In id order: the answer field and the eight number fields make nine blanks, then come
        // the four settings.
        QCOMPARE(probe.written, QStringList({blank, blank, blank, blank, blank, blank, blank, blank, blank, "15", "4",
                                             "4000", "2000"}));
    }

    void tabCyclesThroughFieldsAndButton_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<QList<int>>("order");
        // The list holds the focus after each key, not the starting field. Six presses over five
        // stops pass the starting point, so the wrap from the button back to the first field is
        // covered.
        QTest::newRow("Tab") << false
                             << QList<int>({IDC_COUNT, IDC_SHOWTIME, IDC_ANSWERTIME, IDC_PAUSE, IDC_MAXVALUE, IDC_COUNT});
        QTest::newRow("Shift+Tab") << true
                                   << QList<int>({IDC_PAUSE, IDC_ANSWERTIME, IDC_SHOWTIME, IDC_COUNT, IDC_MAXVALUE, IDC_PAUSE});
    }

    void tabCyclesThroughFieldsAndButton()
    {
        QFETCH(bool, backwards);
        QFETCH(QList<int>, order);
        QWidget* window = WindowWidget(*dlg);
        // Both lists count from this field, so a different initial focus is reported here and not
        // as a wrong order.
        QCOMPARE(IdOf(window->focusWidget()), int(IDC_MAXVALUE));
        QList<int> seen;
        for (qsizetype i = 0; i < order.size(); ++i) {
            // The focus is read again for each press, because the key has to go to the widget that
            // the previous press reached.
            QWidget* from = window->focusWidget();
            QVERIFY(from);
            QTest::keyClick(from, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
            seen << IdOf(window->focusWidget());
        }
        QCOMPARE(seen, order);
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));  // tabbing is not a click
    }

    void dialogWindow_data()
    {
        QTest::addColumn<int>("templateId");
        QTest::addColumn<QSize>("clientSize");  // 327 x 243 and 210 x 83 units
        QTest::addColumn<QString>("caption");
        QTest::addColumn<uint>("style");
        QTest::newRow("main window") << int(IDD_SUMFLASH_DIALOG) << QSize(491, 365)
                                     << QStringLiteral("Sumflash\u3000——\u3000") + kMakerUrl
                                     << uint(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_3DLOOK);
        // Without WS_VISIBLE, since Create alone does not show this box; the main window's row has
        // the bit because that window is already up.
        QTest::newRow("About box") << int(IDD_ABOUTBOX) << QSize(315, 125) << QStringLiteral("About Sumflash")
                                   << uint(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME);
    }

    // Fixed size, caption, styles and title-bar buttons of both windows.
    void dialogWindow()
    {
        QFETCH(int, templateId);
        QFETCH(QSize, clientSize);
        QFETCH(QString, caption);
        QFETCH(uint, style);
        // Built for both rows but given a window only in the About row. It outlives the pointer to
        // it, which is used to the end of the test.
        CAboutDlg about;
        CDialog* dialog = dlg.get();
        if (templateId == IDD_ABOUTBOX) {
            QVERIFY(about.Create(IDD_ABOUTBOX));
            dialog = &about;
        }
        QWidget& widget = platform::detail::Widget(*dialog->m_hWnd);
        CRect client;
        dialog->GetClientRect(client);
        QCOMPARE(ToQRect(client), QRect(QPoint(0, 0), clientSize));
        // Equal minimum and maximum sizes are what keep the user from resizing the window in Qt.
        QCOMPARE(widget.minimumSize(), clientSize);
        QCOMPARE(widget.maximumSize(), clientSize);
        QCOMPARE(TextOf(*dialog), caption);
        // The mask also holds bits that neither row expects, the minimize and maximize boxes and
        // DS_CENTER, so a dialog that gained one of them would fail.
        const DWORD dialogStyles = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX |
                                   DS_MODALFRAME | DS_3DLOOK | DS_CENTER;
        QCOMPARE(dialog->m_hWnd->Style() & dialogStyles, DWORD(style));
        // For the dialogs the style bit must agree with the widget's state, unlike the hint
        // controls, which keep the bit while hidden.
        QCOMPARE(bool(dialog->m_hWnd->Style() & WS_VISIBLE), !widget.isHidden());
        const Qt::WindowFlags flags = widget.windowFlags();
        QVERIFY(flags.testFlag(Qt::WindowTitleHint));
        QVERIFY(flags.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        // 9 points at 96 dpi are 9 * 96 / 72 = 12 pixels.
        QCOMPARE(widget.font().pixelSize(), 12);  // the 9-point dialog font at 96 dpi
    }

    // A window of its own (its own task-bar button), centred before it is shown, when the
    // frame's size is not known yet: the frame may sit off the centre by half of what the
    // frame adds, no more.
    void mainWindowIsCentredTopLevel()
    {
        QWidget* window = WindowWidget(*dlg);
        QCOMPARE(window->windowType(), Qt::Window);
        QVERIFY(!window->parentWidget());
        // The available area leaves out space taken by task bars, so the centre meant here can
        // differ from that of the full screen.
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        const QRect frame = window->frameGeometry();
        const QPoint offset = frame.center() - screen.center();
        // A frame that adds 2 by 30 pixels allows 1 + 1 = 2 across and 15 + 1 = 16 down. The extra
        // pixel takes up the rounding of the halves and of center().
        const QSize slack = (frame.size() - window->size()) / 2 + QSize(1, 1);
        QVERIFY2(std::abs(offset.x()) <= slack.width() && std::abs(offset.y()) <= slack.height(),
                 qPrintable(QStringLiteral("off the screen's centre by %1, %2").arg(offset.x()).arg(offset.y())));
    }

    // After a resume with each count, which positions show and how they sit in the grid.
    void numberGridFillsFromCentre_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("mirrored");  // symmetric about the grid's vertical centre line
        // Even counts fill the grid in left and right pairs; an odd count leaves one field without
        // its partner.
        QTest::newRow("2: middle of the top row") << 2 << true;
        QTest::newRow("3") << 3 << false;
        QTest::newRow("4: central block") << 4 << true;
        QTest::newRow("5") << 5 << false;
        QTest::newRow("6: full top row") << 6 << true;
        QTest::newRow("7") << 7 << false;
        QTest::newRow("8: whole grid") << 8 << true;
    }

    void numberGridFillsFromCentre()
    {
        QFETCH(int, count);
        QFETCH(bool, mirrored);
        // Typing pauses the drill, so the click that follows resumes it with the new count. The
        // button must then carry the pause id again, and no box may have refused the value.
        dlg->Type(IDC_COUNT, QString::number(count).toStdU16String());
        dlg->ClickRunButton();
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));
        QVERIFY(boxes.shown.empty());

        QList<int> shown;
        QList<QRect> shownRects, hiddenRects;
        // Starting from the opposite extremes lets the first field set both edges.
        int gridLeft = INT_MAX, gridRight = INT_MIN;
        for (int k = 1; k <= 8; ++k) {
            // The number fields' ids follow the answer field's, so position k has the id
            // IDC_ANSWER + k.
            const QRect r = ClientRectOf(*dlg, *dlg->GetDlgItem(IDC_ANSWER + k));
            gridLeft = std::min(gridLeft, r.left());
            // Left plus width is the edge just past the field. QRect's right() is one less and
            // would shift the centre line.
            gridRight = std::max(gridRight, r.left() + r.width());
            if (dlg->Visible(IDC_ANSWER + k)) {
                shown << k;
                shownRects << r;
            } else {
                hiddenRects << r;
            }
        }
        QList<int> expected;
        for (int k = 1; k <= count; ++k) expected << k;
        // Besides the number of fields this fixes which ones show: exactly positions 1 to count,
        // with no gap.
        QCOMPARE(shown, expected);
        // The resumed question takes the next draws, 4 3 13 1 13 7 8 6, in position order.
        QCOMPARE(Q(dlg->Numbers(count)).split(u' '), QStringList({"4", "3", "13", "1", "13", "7", "8", "6"}).mid(0, count));

        // Twice the distance of a field's centre from the grid's centre line, in whole pixels.
        const int axis2 = gridLeft + gridRight;
        // Doubling avoids half pixels. With grid edges 10 and 110 axis2 is 120, and a field at 20
        // with width 30 gives |20 + 20 + 30 - 120| = 50, twice the 25 pixels between the centres
        // 35 and 60.
        auto distance2 = [axis2](const QRect& r) { return std::abs(r.left() + r.left() + r.width() - axis2); };
        // Only horizontal distance counts, so fields of different rows are compared with each
        // other as well. At count 8 nothing is hidden and the loops check nothing.
        for (const QRect& s : shownRects)
            for (const QRect& h : hiddenRects)
                QVERIFY2(distance2(s) <= distance2(h), "a shown field lies further out than a hidden one");

        bool symmetric = true;
        for (const QRect& s : shownRects) {
            // A reflected field starts where its right edge lands. With axis2 120 a field from 20
            // to 50 mirrors to a left edge of 70, in the same row and at the same size.
            const QRect mirror(axis2 - (s.left() + s.width()), s.top(), s.width(), s.height());
            // contains asks for an equal rectangle, so a partner that is one pixel off already
            // counts as missing.
            symmetric = symmetric && shownRects.contains(mirror);
        }
        // Works in both directions: an odd count that came out symmetric would fail as well.
        QCOMPARE(symmetric, mirrored);
    }

    void aboutBoxControls_data()
    {
        // The About box's controls all have the id IDC_STATIC, so a row names its control by its
        // place in the template.
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<uint>("style");
        QTest::addColumn<QString>("text");
        QTest::newRow("icon") << 0 << "icon" << IconPixels(11, 17) << uint(WS_VISIBLE | SS_ICON) << "";
        QTest::newRow("name, version and maker") << 1 << "static" << UnitsToPixels(49, 21, 145, 38)
                                                 << uint(WS_VISIBLE | SS_LEFT | SS_NOPREFIX)
                                                 << QStringLiteral("Sumflash 1.0 版\n\n来源：    ") + kMakerUrl;
        // The notice's wording is free; it is checked apart.
        QTest::newRow("notice") << 2 << "static" << UnitsToPixels(81, 66, 119, 8) << uint(WS_VISIBLE | SS_LEFT) << QString();
    }

    void aboutBoxControls()
    {
        QFETCH(int, index);
        QFETCH(QString, kind);
        QFETCH(QRect, rect);
        QFETCH(uint, style);
        QFETCH(QString, text);
        CAboutDlg about;
        QVERIFY(about.Create(IDD_ABOUTBOX));
        const auto& controls = about.m_hWnd->Controls();
        QCOMPARE(int(controls.size()), 3);  // no buttons: the box closes by keys and the close box
        // The size check above has to come first, as operator[] does not check the index.
        Window* control = controls[std::size_t(index)];
        QCOMPARE(control->Id(), IDC_STATIC);
        QCOMPARE(KindName(control->Kind()), kind);
        QCOMPARE(ClientRectOf(about, *control->Object()), rect);
        QCOMPARE(control->Style() & kHonouredStyles, DWORD(style));
        // Null and empty differ here: the icon's row passes "" and requires an empty text, while
        // the notice's row passes a null string and skips the comparison.
        if (!text.isNull()) QCOMPARE(TextOf(*control->Object()), text);
    }

    void aboutBoxIconShowsProgramIcon()
    {
        CAboutDlg about;
        QVERIFY(about.Create(IDD_ABOUTBOX));
        QWidget& icon = platform::detail::Widget(*about.m_hWnd->Controls().at(0));
        const HICON program = platform::LoadIconResource(IDR_MAINFRAME);
        QVERIFY(program);
        QImage expected(32, 32, QImage::Format_ARGB32_Premultiplied);
        // The icon is drawn over the dialog's background colour, so its transparent parts have to
        // show that colour in the expected picture too.
        expected.fill(platform::detail::DialogBrush()->color);
        {
            // The inner block ends the painter before the image is compared, as painting must be
            // finished by then.
            QPainter painter(&expected);
            painter.drawPixmap(0, 0, program->icon.pixmap(32, 32));
        }
        // Both pictures are brought to one format first, since images with the same look but
        // different formats can compare unequal.
        QCOMPARE(icon.grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), expected);
    }

    // Each line of the texts fits its control's width in the dialog font, so the three
    // lines and the one-line notice show as written.
    void aboutBoxTextsFitTheirLines()
    {
        CAboutDlg about;
        QVERIFY(about.Create(IDD_ABOUTBOX));
        QWidget& text = platform::detail::Widget(*about.m_hWnd->Controls().at(1));
        QWidget& notice = platform::detail::Widget(*about.m_hWnd->Controls().at(2));
        const QStringList lines = TextOf(*about.m_hWnd->Controls().at(1)->Object()).split(u'\n');
        // The text has two line breaks in a row, so the middle one of the three lines is empty;
        // split keeps it.
        QCOMPARE(lines.size(), 3);
        const QFontMetrics metrics(text.font());
        for (const QString& line : lines) QVERIFY2(metrics.horizontalAdvance(line) <= text.width(), qPrintable(line));
        // The control is 57 pixels high, from 21 units at 32 to 59 units at 89, so the line
        // spacing may be at most 19.
        QVERIFY(3 * metrics.lineSpacing() <= text.height());
        const QString noticeText = TextOf(*about.m_hWnd->Controls().at(2)->Object());
        // Trimming first means that a notice made only of spaces fails as well.
        QVERIFY(!noticeText.trimmed().isEmpty());
        QVERIFY(!noticeText.contains(u'\n'));
        // Measured with the notice's own font, not the metrics above, so the check still holds if
        // the two controls' fonts ever differ.
        QVERIFY2(QFontMetrics(notice.font()).horizontalAdvance(noticeText) <= notice.width(), qPrintable(noticeText));
    }
};

QTEST_MAIN(MainWindowLayout)
#include "test_main_window_layout.moc"
