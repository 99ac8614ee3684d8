// The main window's window menu: its entries, the standard move and close, the switch
// between sum and product, and the About box with the drill running behind it.
#include "tests/support/qt/widgets.h"
#include "tests/support/modal.h"
#include "tests/support/program_scope.h"
#include "tests/support/recording_presenter.h"
#include "framework/qt/bound_window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QtTest>

#include <memory>
#include <optional>

namespace {

// The ways a user can ask for the menu. RightClick is delivered as a ready-made context menu
// event, the other two as key presses, so those also exercise the path from key to menu.
enum class Opening { RightClick,
                     MenuKey,
                     ShiftF10 };

// These texts are compared whole with QAction::text(), which keeps the & of the mnemonic, so the &
// and the trailing dots are part of the match.
const QString kMove = QStringLiteral("移动(&M)");
const QString kClose = QStringLiteral("关闭(&C)");
const QString kToggle = QStringLiteral("连加∽连乘");
const QString kFlash = QStringLiteral("闪电心算(&F)...");
const QString kAbout = QStringLiteral("关于 Sumflash(&A)...");
// The full menu in its order, with "-" where EntriesOf() reports a separator. The first two are
// the standard entries, which remain when the program adds none of its own.
const QStringList kEntries = {kMove, kClose, kToggle, kFlash, QStringLiteral("-"), kAbout};

// Looks at direct children only, so the menu of a box owned by this window is not taken for the
// window's own. A menu that is closed but still a child is passed over; null means none is
// showing.
QMenu* ShownMenu(QWidget* window)
{
    for (QMenu* menu : window->findChildren<QMenu*>(QStringLiteral("windowMenu"), Qt::FindDirectChildrenOnly))
        if (menu->isVisible()) return menu;
    return nullptr;
}

// Returns the menu found as soon as the event has been handled, so opening it must not block. The
// result may be null, and callers check it or hand it to Choose(), which accepts null.
QMenu* OpenMenu(MainWindowHarness& dlg, Opening how = Opening::RightClick)
{
    switch (how) {
    case Opening::RightClick: {
        // On the answer field: a static leaves the click to the window beneath.
        QWidget* field = Widget(dlg, IDC_ANSWER);
        // The event carries the point twice: in the field's own coordinates and, mapped, in the
        // screen's.
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        // sendEvent() handles the event before it returns, which is why an event on the stack will
        // do.
        QApplication::sendEvent(field, &event);
        break;
    }
    case Opening::MenuKey: QTest::keyClick(Edit(dlg, IDC_COUNT), Qt::Key_Menu); break;
    case Opening::ShiftF10: QTest::keyClick(RunButton(dlg), Qt::Key_F10, Qt::ShiftModifier); break;
    }
    return ShownMenu(WindowWidget(dlg));
}

// The menu must not be null. The texts are copies, so they stay usable after the menu is closed.
QStringList EntriesOf(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// Clicks the entry as the user would; the choice arrives queued, once the menu has gone.
bool Choose(QMenu* menu, const QString& entry)
{
    // A menu that failed to open becomes false here, so Choose(OpenMenu(...)) fails the caller's
    // QVERIFY instead of crashing.
    if (!menu) return false;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() || a->text() != entry) continue;
        // actionGeometry() is in the menu's coordinates, the same ones mouseClick() expects.
        const QPoint at = menu->actionGeometry(a).center();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        // True says only that the entry was found and clicked. Its command has yet to run, so
        // callers deliver the posted events next.
        return true;
    }
    return false;
}

}  // namespace

// Lets the test data table hold an Opening. The macro specialises a Qt template, so it has to
// stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Opening)

class WindowMenu : public QObject {
    Q_OBJECT

    platform::RecordingPresenter boxes{&FailUnexpectedBox};
    std::unique_ptr<MainWindowHarness> dlg;
    // Holds a plain pointer to dlg's window, so it must go first; being declared after dlg, it is
    // also destroyed before it.
    std::optional<ProgramScope> mainProgram;  // dlg as the main window

    void StartMainWindow()
    {
        MainWindowHarness::PrepareProgramStart();
        dlg = std::make_unique<MainWindowHarness>();
        mainProgram.emplace(dlg.get());
        // A failed QVERIFY returns from this helper only. The failure is still recorded, and as
        // init() calls the helper last, Qt Test then skips the test function.
        QVERIFY(dlg->Start());
    }

    // The tests that start a main window of their own.
    void DropMainWindow()
    {
        // The scope ends before the window it points to. Both resets do nothing when already
        // empty, so cleanup() may call this again after a test that dropped the window itself.
        mainProgram.reset();
        dlg.reset();
    }

private slots:
    void initTestCase()
    {
        // Runs once before the first init(); a failure here keeps every test from running.
        QCOMPARE(AfxGetApp(), &theApp);
    }

    void init()
    {
        boxes.Expect();
        StartMainWindow();
    }

    void cleanup()
    {
        // A check that fails midway returns from its test with the menu still open, so it is
        // closed here before its window goes. dlg is null after the tests that dropped it.
        if (QMenu* menu = dlg ? ShownMenu(WindowWidget(*dlg)) : nullptr) menu->close();
        DropMainWindow();
    }

    void entriesInOrder_data()
    {
        QTest::addColumn<Opening>("how");
        QTest::newRow("right-click on a field") << Opening::RightClick;
        QTest::newRow("Menu key in a settings field") << Opening::MenuKey;
        QTest::newRow("Shift+F10 on the run button") << Opening::ShiftF10;
    }

    void entriesInOrder()
    {
        QFETCH(Opening, how);
        QMenu* menu = OpenMenu(*dlg, how);
        QVERIFY(menu);
        QCOMPARE(EntriesOf(menu), kEntries);
        for (const QAction* a : menu->actions()) {
            QVERIFY(a->isEnabled());
            QVERIFY(!a->isCheckable());
        }
    }

    // The program's entries hang on the About text: without string 101 it adds none.
    void noAboutStringAddsNoEntries()
    {
        // A copy, so emptying its strings leaves the program's own resources alone. Being static,
        // it outlives the scope that is given its address.
        static platform::ResourceBundle withoutStrings = SumflashResources();
        withoutStrings.strings = {};
        DropMainWindow();
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness bare;
        const ProgramScope program(&bare, &withoutStrings);
        QVERIFY(bare.Start());
        QMenu* menu = OpenMenu(bare);
        QVERIFY(menu);
        const QStringList entries = EntriesOf(menu);
        // Closed before the comparison, because a failed one returns at once and cleanup() looks
        // only at dlg, which is null by now.
        menu->close();
        QCOMPARE(entries, QStringList({kMove, kClose}));
    }

    void closeEntryEndsTheWindow()
    {
        DropMainWindow();
        MainWindowHarness::PrepareProgramStart();
        MainWindowHarness modal;
        const ProgramScope program(&modal);
        // Carried out of the callback and checked afterwards: a QVERIFY inside the lambda would
        // leave only the lambda.
        bool chosen = false;
        const INT_PTR code = RunModal(modal, [&] {
            chosen = Choose(OpenMenu(modal), kClose);
            QCoreApplication::sendPostedEvents();
        });
        QVERIFY(chosen);
        QCOMPARE(int(code), int(IDCANCEL));
    }

    void moveEntryMovesWithArrows_data()
    {
        // One key per step and the total offset expected. Each arrow moves 8 pixels: Right, Right,
        // Down gives (16, 8). In the last row Left, Up, Up would give (-8, -16), but Esc restores
        // the start.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QPoint>("moved");
        QTest::newRow("Enter keeps") << QList<int>({Qt::Key_Right, Qt::Key_Right, Qt::Key_Down, Qt::Key_Return})
                                     << QPoint(16, 8);
        QTest::newRow("keypad Enter keeps") << QList<int>({Qt::Key_Up, Qt::Key_Left, Qt::Key_Enter}) << QPoint(-8, -8);
        QTest::newRow("Esc puts back") << QList<int>({Qt::Key_Left, Qt::Key_Up, Qt::Key_Up, Qt::Key_Escape})
                                       << QPoint(0, 0);
    }

    void moveEntryMovesWithArrows()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QPoint, moved);
        QWidget* window = WindowWidget(*dlg);
        const QPoint start = window->pos();
        QVERIFY(Choose(OpenMenu(*dlg), kMove));
        QCoreApplication::sendPostedEvents();
        // Move mode shows itself by the window grabbing the keyboard; the loop below sends its
        // keys to the grabber, so only the last key of a row may end the mode.
        QCOMPARE(QWidget::keyboardGrabber(), window);
        for (int key : keys) QTest::keyClick(QWidget::keyboardGrabber(), Qt::Key(key));
        QCOMPARE(window->pos(), start + moved);
        QVERIFY(!QWidget::keyboardGrabber());
        // Move mode is over: arrows no longer move, and Esc there did not end the window.
        QTest::keyClick(Edit(*dlg, IDC_MAXVALUE), Qt::Key_Right);
        QCOMPARE(window->pos(), start + moved);
        QVERIFY(dlg->IsWindowVisible());
        QCOMPARE(platform::GetEndCode(*dlg), 0);
    }

    // What the switch does to the drill is the shared suite's; here the menu's entry sends
    // it, and stays as it was: same text, no check mark.
    void modeSwitchEntryFlipsTheModeAndStaysAsItWas()
    {
        // The window starts in sum, so the first choice must give false and the second must bring
        // true back.
        for (bool sumAfter : {false, true}) {
            QVERIFY(Choose(OpenMenu(*dlg), kToggle));
            QCoreApplication::sendPostedEvents();
            QCOMPARE(bool(dlg->m_bAdd), sumAfter);
            QMenu* menu = OpenMenu(*dlg);
            QVERIFY(menu);
            QCOMPARE(EntriesOf(menu), kEntries);
            for (const QAction* a : menu->actions()) QVERIFY(!a->isChecked());
            // Left open, this menu could be the one ShownMenu() finds on the next round.
            menu->close();
        }
    }

    void aboutBoxOverRunningDrill_data()
    {
        QTest::addColumn<int>("closing");  // a key, or 0 for the close box
        QTest::newRow("Esc") << int(Qt::Key_Escape);
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("close box") << 0;
    }

    void aboutBoxOverRunningDrill()
    {
        QFETCH(int, closing);
        QWidget* window = WindowWidget(*dlg);
        // Away from the screen's centre, so that centring on the screen cannot pass for it.
        window->move(20, 30);
        // Taken with the title bar and borders, before the box opens, as the reference for the
        // centring check.
        const QRect mainFrame = window->frameGeometry();

        // Filled while the box is up and checked once it has gone, so a failed check cannot cut
        // the callback short and leave the box open.
        struct {
            bool shown = false;
            bool ownedByMain = false;
            QString title;
            QPoint centreOffset;
            QSize slack;
            QString numbers;
            bool closed = false;
        } seen;
        QVERIFY(Choose(OpenMenu(*dlg), kAbout));
        // The choice is queued: delivering it runs the box modally.
        const auto deliverChoice = [] { QCoreApplication::sendPostedEvents(); };
        seen.shown = InModalBox(IDD_ABOUTBOX, deliverChoice, [&](QWidget* box) {
            seen.ownedByMain = box->parentWidget() == window && box->windowType() == Qt::Dialog;
            seen.title = box->windowTitle();
            seen.centreOffset = box->frameGeometry().center() - mainFrame.center();
            // Allows for centring with or without the box's frame, plus a pixel for rounding. A
            // frame 8 wider and 30 taller than the box gives 5 and 16.
            seen.slack = (box->frameGeometry().size() - box->size()) / 2 + QSize(1, 1);
            platform::AdvanceClock(6000);
            seen.numbers = Q(dlg->Numbers());
            // With no focused child the key goes to the box itself.
            QWidget* focus = box->focusWidget() ? box->focusWidget() : box;
            if (closing) QTest::keyClick(focus, Qt::Key(closing));
            else box->close();
            QCoreApplication::sendPostedEvents();
            seen.closed = !box->isVisible();
        });

        QVERIFY(seen.shown);
        QVERIFY(seen.ownedByMain);  // no task-bar button of its own, kept above the main window
        QCOMPARE(seen.title, QStringLiteral("About Sumflash"));
        QCOMPARE(seen.numbers, QStringLiteral("4 3 13 1"));  // the drill went on behind the box
        QVERIFY(seen.closed);
        QVERIFY(!ShownDialog(IDD_ABOUTBOX));
        QVERIFY(dlg->IsWindowVisible());
        QCOMPARE(platform::GetEndCode(*dlg), 0);
        // Ten seconds in all since the start, by which time the answer shows: 4 + 3 + 13 + 1 = 21.
        platform::AdvanceClock(4000);
        QCOMPARE(Q(dlg->Text(IDC_ANSWER)), QStringLiteral("21"));
        QVERIFY(boxes.shown.empty());
        QVERIFY2(std::abs(seen.centreOffset.x()) <= seen.slack.width() &&
                     std::abs(seen.centreOffset.y()) <= seen.slack.height(),
                 qPrintable(QStringLiteral("the About box's centre is off the main window's by %1, %2")
                                .arg(seen.centreOffset.x())
                                .arg(seen.centreOffset.y())));
    }

    void flashTrainerPausesTheDrillBehindIt()
    {
        QWidget* window = WindowWidget(*dlg);
        struct {
            bool ownedByMain = false;
            QString title, pausedCaption;
            std::u16string numbers;
            bool closed = false;
        } seen;
        platform::AdvanceClock(1000);
        const std::u16string before = dlg->Numbers();
        QVERIFY(Choose(OpenMenu(*dlg), kFlash));
        const bool shown = InModalBox(IDD_FLASH_DIALOG, [] { QCoreApplication::sendPostedEvents(); }, [&](QWidget* box) {
            seen.ownedByMain = box->parentWidget() == window && box->windowType() == Qt::Dialog;
            seen.title = box->windowTitle();
            seen.pausedCaption = Q(dlg->ButtonText());
            // Longer than the ten seconds in which the drill of the About test reaches its answer,
            // so unchanged numbers mean it really stood still.
            platform::AdvanceClock(12000);
            seen.numbers = dlg->Numbers();
            QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            QCoreApplication::sendPostedEvents();
            seen.closed = !box->isVisible();
        });
        QVERIFY(shown);
        QVERIFY(seen.ownedByMain);
        QCOMPARE(seen.title, QStringLiteral("闪电心算"));
        QCOMPARE(seen.pausedCaption, QStringLiteral("■设置中，单击继续……"));
        QVERIFY(seen.numbers == before);  // no question came while the trainer was up
        QVERIFY(seen.closed);
        // Closed, it leaves the drill paused, its settings as they were.
        platform::AdvanceClock(12000);
        QVERIFY(dlg->Numbers() == before);
        QCOMPARE(Q(dlg->ButtonText()), QStringLiteral("■设置中，单击继续……"));
        QCOMPARE(Q(dlg->Text(IDC_COUNT)), QStringLiteral("4"));
        QVERIFY(boxes.shown.empty());
    }

    // The box has a window menu of its own; the main window's stays shut while it is up.
    void menuKeysInAboutBoxOpenItsOwnMenu_data()
    {
        QTest::addColumn<bool>("menuKey");  // otherwise Shift+F10
        QTest::newRow("Menu key") << true;
        QTest::newRow("Shift+F10") << false;
    }

    void menuKeysInAboutBoxOpenItsOwnMenu()
    {
        QFETCH(bool, menuKey);
        QStringList boxMenu, mainMenu;
        const auto openAbout = [&] { dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); };
        const bool shown = InModalBox(IDD_ABOUTBOX, openAbout, [&](QWidget* box) {
            if (menuKey) QTest::keyClick(box, Qt::Key_Menu);
            else QTest::keyClick(box, Qt::Key_F10, Qt::ShiftModifier);
            // Both windows are searched, since the box is a child of the main window and a key
            // could open the wrong menu. A list left empty means no menu was showing.
            if (QMenu* menu = ShownMenu(box)) {
                boxMenu = EntriesOf(menu);
                menu->close();
            }
            if (QMenu* menu = ShownMenu(WindowWidget(*dlg))) {
                mainMenu = EntriesOf(menu);
                menu->close();
            }
            QCoreApplication::sendPostedEvents();
        });
        QVERIFY(shown);
        QCOMPARE(mainMenu, QStringList());
        QCOMPARE(boxMenu, QStringList({kMove, kClose}));
    }

    // Opened by the command itself, as the menu's choice sends it.
    void aboutCommandRunsTheBoxModally()
    {
        bool modal = false;
        const auto openAbout = [&] { dlg->SendMessage(WM_SYSCOMMAND, IDM_ABOUTBOX, 0); };
        const bool shown = InModalBox(IDD_ABOUTBOX, openAbout, [&](QWidget* box) {
            modal = box->isModal();
            QTest::keyClick(box, Qt::Key_Escape);
        });
        QVERIFY(shown);
        QVERIFY(modal);
        QVERIFY(dlg->IsWindowVisible());
        QVERIFY(dlg->m_bAdd);  // the About command is not the switch
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below is required
// because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(WindowMenu)
#include "test_window_menu.moc"
