// The main window on a real X server with openbox, worked with real key presses and clicks
// (xdotool): the toolkit's own texts in the resources' language, and the Menu key in the
// focused settings field. Run by run_on_x_session.sh; offscreen no Menu key sends a
// context-menu event, so this is where that shows.
#include "tests/support/qt/widgets.h"
#include "framework/qt/toolkit_translations.h"

#include <QApplication>
#include <QMenu>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

constexpr int kAnswerMs = 5000;  // the X server and the window manager answer in far less

bool Xdotool(const QStringList& arguments)
{
    return QProcess::execute(QStringLiteral("xdotool"), arguments) == 0;
}

QList<QMenu*> ShownMenus()
{
    QList<QMenu*> menus;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* menu = qobject_cast<QMenu*>(w); menu && menu->isVisible()) menus << menu;
    return menus;
}

// The first entry's text, without its shortcut.
QString FirstEntry(const QMenu* menu)
{
    const QList<QAction*> actions = menu->actions();
    return actions.isEmpty() ? QString() : actions.first()->text().section(u'\t', 0, 0);
}

void CloseMenus()
{
    for (QMenu* menu : ShownMenus()) menu->close();
}

}  // namespace

class ToolkitOnX11 : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindowHarness> dlg;

private slots:
    void initTestCase()
    {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QCOMPARE(AfxGetApp(), &theApp);  // also links the application object in
        MainWindowHarness::PrepareProgramStart();
        // As the program starts: the identity, and with it the toolkit's translations.
        platform::detail::NameTheProgram();
        dlg = MainWindowHarness::StartFresh();
        QVERIFY(dlg);
        QWidget* window = WindowWidget(*dlg);
        QVERIFY(QTest::qWaitForWindowExposed(window, kAnswerMs));
        QVERIFY(Xdotool({"windowactivate", "--sync", QString::number(window->winId())}));
        QTRY_COMPARE_WITH_TIMEOUT(QApplication::activeWindow(), window, kAnswerMs);
    }

    void cleanup() { CloseMenus(); }

    void cleanupTestCase() { dlg.reset(); }

    // The focus starts in the largest-value field; the Menu key there is the window's.
    void menuKeyInFocusedFieldOpensWindowMenu()
    {
        QLineEdit* field = Edit(*dlg, IDC_MAXVALUE);
        field->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), kAnswerMs);
        QVERIFY(Xdotool({"key", "Menu"}));
        QTRY_COMPARE_WITH_TIMEOUT(ShownMenus().size(), 1, kAnswerMs);
        // The field's context-menu event came with the key, before it: nothing more follows.
        QCoreApplication::processEvents();
        const QList<QMenu*> menus = ShownMenus();
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first()->objectName(), QStringLiteral("windowMenu"));
        QCOMPARE(FirstEntry(menus.first()), QStringLiteral("移动(&M)"));
    }

    // A right-click in a field keeps the field's own edit menu, in Chinese.
    void rightClickInFieldOpensChineseEditMenu()
    {
        QLineEdit* field = Edit(*dlg, IDC_COUNT);
        const QPoint at = field->mapToGlobal(field->rect().center());
        QVERIFY(Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "3"}));
        QTRY_COMPARE_WITH_TIMEOUT(ShownMenus().size(), 1, kAnswerMs);
        QMenu* menu = ShownMenus().first();
        QVERIFY(menu->objectName() != QStringLiteral("windowMenu"));
        QCOMPARE(FirstEntry(menu), QStringLiteral("撤消(&U)"));
    }

    // The message boxes' one button says OK in Chinese.
    void messageBoxButtonIsChinese()
    {
        QString buttonText;
        bool closed = false;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible() || !buttonText.isEmpty()) return;
            if (QAbstractButton* ok = box->button(QMessageBox::Ok)) buttonText = ok->text();
            // Closed as the user would, with a real Return.
            closed = Xdotool({"key", "Return"});
        });
        poll.start(20);
        QTimer::singleShot(kAnswerMs, [] {
            if (QWidget* box = QApplication::activeModalWidget()) box->close();
        });
        AfxMessageBox(u"Failed to launch help.");
        QVERIFY(closed);
        QCOMPARE(buttonText, QStringLiteral("确定"));
    }
};

QTEST_MAIN(ToolkitOnX11)
#include "test_toolkit_on_x11.moc"
