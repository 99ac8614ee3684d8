#include "tests/support/user_input.h"

#include "framework/qt/bound_window.h"
#include "framework/wnd.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

namespace user_input {

void Click(CWnd& button)
{
    QTest::mouseClick(&platform::detail::Widget(*button.m_hWnd), Qt::LeftButton);
}

void Type(CWnd& edit, std::u16string_view text)
{
    auto* line = qobject_cast<QLineEdit*>(&platform::detail::Widget(*edit.m_hWnd));
    line->setFocus();
    line->selectAll();
    if (text.empty()) QTest::keyClick(line, Qt::Key_Backspace);
    // Beyond ASCII, as an input method hands a character on: a key event carrying its text.
    for (const QChar c : QString::fromUtf16(text.data(), qsizetype(text.size()))) {
        if (c.unicode() < 0x80) {
            QTest::keyClick(line, c.toLatin1());
            continue;
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(line, &press);
    }
}

void Choose(CWnd& combo, int index)
{
    auto* list = qobject_cast<QComboBox*>(&platform::detail::Widget(*combo.m_hWnd));
    list->setFocus();
    list->setCurrentIndex(index);
    emit list->activated(index);  // what the list says when a user picks the item
}

void PressKey(CWnd& window, unsigned virtualKey)
{
    QWidget& dialog = *platform::detail::Widget(*window.m_hWnd).window();
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    const Qt::Key key = virtualKey == VK_RETURN ? Qt::Key_Return : virtualKey == VK_SPACE ? Qt::Key_Space : Qt::Key_Escape;
    QTest::keyClick(target, key);
}

void WaitForEvents()
{
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

void Settle()
{
    // A window's new geometry comes through the window system's queue, then as posted events.
    for (int pass = 0; pass < 3; ++pass) QCoreApplication::processEvents();
}

bool HasFocus(const CWnd& control)
{
    // Offscreen windows are never active, so the window's own focus widget is the answer.
    QWidget& widget = platform::detail::Widget(*control.m_hWnd);
    return widget.window()->focusWidget() == &widget;
}

bool WholeTextSelected(const CWnd& edit)
{
    auto* line = qobject_cast<QLineEdit*>(&platform::detail::Widget(*edit.m_hWnd));
    return line && line->selectedText() == line->text();
}

}  // namespace user_input
