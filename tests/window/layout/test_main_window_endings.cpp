// How the main window ends when run modally, as the program runs it: Esc and the close
// box cancel, Enter in a settings field ends after a good exchange, F1 only reports
// that there is no help.
#include "tests/support/qt/widgets.h"
#include "tests/support/modal.h"
#include "tests/support/program_scope.h"
#include "tests/support/recording_presenter.h"

#include <QtTest>

namespace {
// Runs the main window modally once per table row, carries out one user action inside the modal
// loop, then checks the returned code, the message texts and the run button's id. endings_data
// pairs each action with its expected outcome; endings starts a fresh window and hands the action
// to Perform. A separate test moves the clock on after a refused Enter. All tests share one
// recording presenter, so each declares its expected boxes before its window starts.
enum class Act {
    Esc,
    PauseByButtonThenEsc,
    PauseByTypingThenEsc,
    CloseBox,
    PauseByButtonThenCloseBox,
    Enter,
    TypeValidThenEnter,
    TypeOutOfRangeThenEnter,
    EnterOnRunButton,
    F1,
};

// Keys go where the keyboard sends them: to the window's focus widget.
QWidget* FocusOf(MainWindowHarness& dlg)
{
    QWidget* focus = WindowWidget(dlg)->focusWidget();
    // With no focus widget the window itself gets the key, so the action still has a target.
    return focus ? focus : WindowWidget(dlg);
}

// FocusOf is asked again right before each key, because the click or typing before it can move the
// focus.
void Perform(MainWindowHarness& dlg, Act act)
{
    switch (act) {
    case Act::Esc: QTest::keyClick(FocusOf(dlg), Qt::Key_Escape); break;
    case Act::PauseByButtonThenEsc:
        dlg.ClickRunButton();
        QTest::keyClick(FocusOf(dlg), Qt::Key_Escape);
        break;
    case Act::PauseByTypingThenEsc:
        dlg.Type(IDC_COUNT, u"5");
        QTest::keyClick(FocusOf(dlg), Qt::Key_Escape);
        break;
    case Act::CloseBox: WindowWidget(dlg)->close(); break;
    case Act::PauseByButtonThenCloseBox:
        dlg.ClickRunButton();
        WindowWidget(dlg)->close();
        break;
    case Act::Enter: QTest::keyClick(FocusOf(dlg), Qt::Key_Return); break;
    case Act::TypeValidThenEnter:
        dlg.Type(IDC_COUNT, u"5");
        // Key_Enter is the keypad's key and Key_Return the main one; using both across the cases
        // covers each.
        QTest::keyClick(FocusOf(dlg), Qt::Key_Enter);
        break;
    case Act::TypeOutOfRangeThenEnter:
        dlg.Type(IDC_COUNT, u"12");
        QTest::keyClick(FocusOf(dlg), Qt::Key_Return);
        break;
    case Act::EnterOnRunButton:
        // The focus has to be on the button first, or Return would go to whichever field held it.
        RunButton(dlg)->setFocus();
        QTest::keyClick(FocusOf(dlg), Qt::Key_Return);
        break;
    case Act::F1: QTest::keyClick(FocusOf(dlg), Qt::Key_F1); break;
    }
}

}  // namespace

// Lets Act be stored in a data column and fetched back by type. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Act)

class MainWindowEndings : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};

private slots:
    void initTestCase()
    {
        // When initTestCase fails QtTest runs none of the tests, so no window starts under another
        // application object.
        QCOMPARE(AfxGetApp(), &theApp);
    }

    void init() { boxes.Expect(); }

    void endings_data()
    {
        QTest::addColumn<Act>("act");
        QTest::addColumn<int>("result");          // kStillOpen: the window was still open
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("buttonIdLeft");    // the run button's id while still open
        const QStringList none;
        // Rows that end the window expect button id 0, the value the variable keeps when no open
        // window is left to ask.
        QTest::newRow("Esc while running") << Act::Esc << int(IDCANCEL) << none << 0;
        QTest::newRow("Esc paused by the button") << Act::PauseByButtonThenEsc << int(IDCANCEL) << none << 0;
        QTest::newRow("Esc paused by typing") << Act::PauseByTypingThenEsc << int(IDCANCEL) << none << 0;
        QTest::newRow("close box while running") << Act::CloseBox << int(IDCANCEL) << none << 0;
        QTest::newRow("close box while paused") << Act::PauseByButtonThenCloseBox << int(IDCANCEL) << none << 0;
        QTest::newRow("Enter right after start-up") << Act::Enter << int(IDOK) << none << 0;
        QTest::newRow("Enter after a valid edit") << Act::TypeValidThenEnter << int(IDOK) << none << 0;
        QTest::newRow("Enter with count 12 stays paused")
            << Act::TypeOutOfRangeThenEnter << kStillOpen << QStringList({"Please enter an integer between 2 and 8."})
            << int(IDC_RESUME);
        QTest::newRow("Enter on the run button clicks it")
            << Act::EnterOnRunButton << kStillOpen << none << int(IDC_RESUME);
        QTest::newRow("F1 reports no help and keeps running")
            << Act::F1 << kStillOpen << QStringList({"Failed to launch help."}) << int(IDC_PAUSE);
    }

    void endings()
    {
        QFETCH(Act, act);
        QFETCH(int, result);
        QFETCH(QStringList, messages);
        QFETCH(int, buttonIdLeft);
        // Replaces the empty expectation from init, and must come before the window runs so that
        // its boxes find their texts listed.
        boxes.Expect(U(messages));
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness dlg;
        const ProgramScope program(&dlg);
        int buttonId = 0;
        const INT_PTR code = RunModal(dlg, [&] {
            Perform(dlg, act);
            // Delivers what the action only posted, so an ending that it triggers has taken effect
            // before the window is examined.
            QCoreApplication::sendPostedEvents();
            if (dlg.m_hWnd && dlg.IsWindowVisible()) buttonId = dlg.ButtonId();  // still open: its state
        });
        QCOMPARE(int(code), result);
        QCOMPARE(MessageTexts(boxes), messages);
        QCOMPARE(buttonId, buttonIdLeft);
        QVERIFY(!dlg.m_hWnd);  // DoModal destroys the window whichever way it ended
    }

    void outOfRangeEnterKeepsDrillFrozen()
    {
        boxes.Expect({u"Please enter an integer between 2 and 8."});
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness dlg;
        const ProgramScope program(&dlg);
        QString before, after;
        QString answer;
        const INT_PTR code = RunModal(dlg, [&] {
            dlg.Type(IDC_COUNT, u"9");
            // Taken after typing but before Enter, so it is the picture the refused Enter must
            // leave alone.
            before = Q(dlg.Numbers(4));
            QTest::keyClick(FocusOf(dlg), Qt::Key_Return);
            // 20000 is far beyond the default times of 4000 and 2000, so a drill that was still
            // running would have moved on.
            platform::AdvanceClock(20000);
            after = Q(dlg.Numbers(4));
            answer = Q(dlg.Text(IDC_ANSWER));
        });
        QCOMPARE(int(code), kStillOpen);
        QCOMPARE(MessageTexts(boxes), QStringList({"Please enter an integer between 2 and 8."}));
        // Comparing with the literal first question as well keeps two equally empty readings from
        // passing.
        QCOMPARE(before, QStringLiteral("14 2 7 13"));
        QCOMPARE(after, before);
        QCOMPARE(answer, QStringLiteral("稍后显示"));
    }
};

QTEST_MAIN(MainWindowEndings)
#include "test_main_window_endings.moc"
