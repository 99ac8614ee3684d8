// Dialog endings, nested modal runs, the window menu and the Help command.
#include "fixture.h"
#include "tests/support/qt/qt_texts.h"
#include "tests/support/modal.h"
#include "tests/support/recording_presenter.h"

#include "framework/testing.h"

#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using fixture::FixtureDialog;

namespace {

// The application object for this test program. Its message map sends ID_HELP to the framework's
// own handler, which is how F1 in a dialog ends in the help message box.
class HelpApp : public CWinApp {
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(HelpApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()
HelpApp theApp;

// Finds the open popup by scanning the top-level widgets for a visible QMenu, and gives null when
// there is none. Callers close the menu they get, or a later search could return it again.
QMenu* OpenWindowMenu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) return menu;
    return nullptr;
}

}  // namespace

// Checks how dialogs end and what their window menu does. Tests that need a modal run pass
// RunModal a function that acts as the user while the dialog is open, then compare the code it
// returns. Each test builds its own dialogs; the presenter, the installed resources and the manual
// clock are shared.
class Dialogs : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};

private slots:
    void initTestCase()
    {
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
    }

    void init() { boxes.Expect(); }

    void endings_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("firstText");
        QTest::addColumn<int>("result");
        QTest::addColumn<int>("messages");
        QTest::newRow("Esc cancels") << int(Qt::Key_Escape) << "4" << int(IDCANCEL) << 0;
        QTest::newRow("Enter in a valid field ends with OK") << int(Qt::Key_Return) << "4" << int(IDOK) << 0;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << "4" << int(IDOK) << 0;
        // 99 is outside 2 to 8, so Enter brings up one box and the dialog stays open, whereas Esc
        // in the next row ends it without validating and shows none.
        QTest::newRow("Enter with a bad field stays") << int(Qt::Key_Return) << "99" << kStillOpen << 1;
        QTest::newRow("Esc with a bad field still cancels") << int(Qt::Key_Escape) << "99" << int(IDCANCEL) << 0;
    }

    void endings()
    {
        QFETCH(int, key);
        QFETCH(QString, firstText);
        QFETCH(int, result);
        QFETCH(int, messages);
        // The text is allowed for each row, including those that should show no box; the count
        // compared below tells them apart.
        boxes.Expect({u"Please enter an integer between 2 and 8."});
        FixtureDialog dlg;
        const INT_PTR code = RunModal(dlg, [&] {
            // The control is looked up inside the function because the window does not exist until
            // the modal run has created it.
            auto* edit = qobject_cast<QLineEdit*>(fixture::ControlWidget(dlg, fixture::IDC_FIRST));
            edit->setText(firstText);
            QTest::keyClick(edit, Qt::Key(key));
        });
        QCOMPARE(int(code), result);
        QCOMPARE(int(boxes.shown.size()), messages);
        QVERIFY(dlg.m_hWnd == nullptr);  // DoModal destroys the window
    }

    void closeBoxCancels()
    {
        FixtureDialog dlg;
        QCOMPARE(int(RunModal(dlg, [&] { fixture::WidgetOf(&dlg)->close(); })), int(IDCANCEL));
    }

    void enterOnFocusedButtonClicksIt()
    {
        FixtureDialog dlg;
        const INT_PTR code = RunModal(dlg, [&] {
            QWidget* button = fixture::ControlWidget(dlg, fixture::IDC_GO);
            button->setFocus();
            QTest::keyClick(button, Qt::Key_Return);
        });
        // Return on a focused button clicks that button instead of ending the dialog with OK, so
        // the run is still open when the function finishes.
        QCOMPARE(int(code), kStillOpen);
        QCOMPARE(dlg.log.filter(QRegularExpression("^(go|stop)$")), QStringList({"go"}));
    }

    void nestedModalLeavesOuterTimersFiring()
    {
        FixtureDialog outer;
        QVERIFY(outer.Create(fixture::IDD_FIXTURE));
        // Timer 1 fires every 100 milliseconds of the manual clock, so its times can be compared
        // exactly.
        outer.SetTimer(1, 100);
        const long long t0 = platform::ClockNow();
        CDialog inner(fixture::IDD_INNER, &outer);
        bool innerShown = false;
        const INT_PTR code = RunModal(inner, [&] {
            innerShown = inner.IsWindowVisible();
            // The clock advances while the inner dialog holds the modal loop. 300 milliseconds
            // make three ticks for the outer window, at t0 + 100, + 200 and + 300.
            platform::AdvanceClock(300);
            QTest::keyClick(fixture::WidgetOf(&inner), Qt::Key_Escape);
        });
        QVERIFY(innerShown);
        QCOMPARE(int(code), int(IDCANCEL));
        QCOMPARE(outer.log.filter("timer"), QStringList({QStringLiteral("timer 1 at %1").arg(t0 + 100),
                                                         QStringLiteral("timer 1 at %1").arg(t0 + 200),
                                                         QStringLiteral("timer 1 at %1").arg(t0 + 300)}));
        QVERIFY(outer.IsWindowVisible());  // Esc in the inner box leaves the outer one alone
    }

    void helpKeyReportsNoViewer()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        boxes.Expect({u"Failed to launch help."});
        // The key goes to an edit, not to the dialog, so the test also covers F1 finding its way
        // up from a focused control.
        QTest::keyClick(fixture::ControlWidget(dlg, fixture::IDC_FIRST), Qt::Key_F1);
        QCOMPARE(int(boxes.shown.size()), 1);
        QVERIFY(boxes.shown[0].text == u"Failed to launch help.");
        QVERIFY(dlg.IsWindowVisible());
    }

    void windowMenuHoldsStandardAndAppendedEntries()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        CMenu* menu = dlg.GetSystemMenu(FALSE);
        QVERIFY(menu);
        // Both command ids are multiples of 16, because WM_SYSCOMMAND reserves the low four bits
        // of the id.
        menu->AppendMenu(MF_STRING, 0x550, u"连加∽连乘");
        menu->AppendMenu(MF_SEPARATOR);
        menu->AppendMenu(MF_STRING, 0x10, u"关于(&A)...");
        // A second call must return the same menu, otherwise the entries appended above would be
        // lost.
        QCOMPARE(dlg.GetSystemMenu(FALSE), menu);

        QTest::keyClick(fixture::ControlWidget(dlg, fixture::IDC_FIRST), Qt::Key_F10, Qt::ShiftModifier);
        QMenu* popup = OpenWindowMenu();
        QVERIFY(popup);
        QStringList texts;
        for (QAction* a : popup->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(texts, QStringList({"移动(&M)", "关闭(&C)", "连加∽连乘", "-", "关于(&A)..."}));
        // Index 2 is the first appended entry, after the standard Move and Close.
        popup->actions().at(2)->trigger();
        popup->close();
        // Delivers anything still queued by the trigger before the log is read.
        QCoreApplication::sendPostedEvents();
        // The id is logged in decimal, so 0x550 appears as "syscommand 1360".
        QVERIFY(dlg.log.contains(QStringLiteral("syscommand %1").arg(0x550)));
    }

    void windowMenuOpensOnRightClickAndMenuKey_data()
    {
        QTest::addColumn<bool>("mouse");
        QTest::newRow("right-click") << true;
        QTest::newRow("Menu key") << false;
    }

    void windowMenuOpensOnRightClickAndMenuKey()
    {
        QFETCH(bool, mouse);
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        QWidget* window = fixture::WidgetOf(&dlg);
        if (mouse) {
            // The point (5, 100) lies below and to the left of the controls, on bare dialog
            // background in the 105 pixel high client area.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 100), window->mapToGlobal(QPoint(5, 100)));
            QApplication::sendEvent(window, &event);
        } else {
            // The Menu key is pressed on the button, so it has to reach the dialog from a focused
            // control.
            QTest::keyClick(fixture::ControlWidget(dlg, fixture::IDC_GO), Qt::Key_Menu);
        }
        QMenu* popup = OpenWindowMenu();
        QVERIFY(popup);
        popup->close();
    }

    void standardEntriesCloseAndMove()
    {
        FixtureDialog dlg;
        const INT_PTR code = RunModal(dlg, [&] {
            QWidget* window = fixture::WidgetOf(&dlg);
            const QPoint start = window->pos();
            // SC_MOVE starts a move by keyboard: each arrow key shifts the window 8 pixels and
            // Return keeps the new place, hence the offset of (8, 8).
            dlg.SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
            QTest::keyClick(window, Qt::Key_Right);
            QTest::keyClick(window, Qt::Key_Down);
            QTest::keyClick(window, Qt::Key_Return);
            QCOMPARE(window->pos(), start + QPoint(8, 8));
            dlg.SendMessage(WM_SYSCOMMAND, SC_MOVE, 0);
            QTest::keyClick(window, Qt::Key_Left);
            QTest::keyClick(window, Qt::Key_Escape);  // puts it back, and is not the dialog's Esc
            QCOMPARE(window->pos(), start + QPoint(8, 8));
            QVERIFY(dlg.IsWindowVisible());
            // Closing through the system command ends the modal run with the same code as Esc.
            dlg.SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        QCOMPARE(int(code), int(IDCANCEL));
    }

    void badTemplateFailsCleanly()
    {
        // No installed template has this id, so DoModal returns -1 without showing a dialog.
        CDialog missing(12345);
        QCOMPARE(int(missing.DoModal()), -1);
    }
};

QTEST_MAIN(Dialogs)
#include "test_dialogs.moc"
