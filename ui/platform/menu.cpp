/*
 * Keeps a menu as a plain list of items and builds a fresh QMenu from it at each Popup. Popup
 * returns while the menu is still open; a choice arrives later, posted through the event loop, as
 * a WM_SYSCOMMAND to the owner window. An event filter on the menu notes whether mouse or keyboard
 * made the choice, which decides the message's lParam.
 */
#include "ui/platform/menu.h"

#include "ui/platform/detail/qt_text.h"
#include "ui/platform/detail/window.h"
#include "ui/platform/wnd.h"

#include <QCursor>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>

namespace {

// Remembers whether the menu's last input was the mouse's, as the choice's lParam tells.
class InputKind : public QObject {
public:
    using QObject::QObject;
    bool byMouse = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) byMouse = true;
        if (event->type() == QEvent::KeyPress) byMouse = false;
        // False lets the menu handle the event as usual; the filter only watches.
        return false;
    }
};

}  // namespace

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char16_t* text)
{
    if (flags & MF_SEPARATOR) {
        m_items.push_back({MF_SEPARATOR, 0, CString()});
    } else {
        m_items.push_back({MF_STRING, UINT(id), CString(text ? text : u"")});
    }
    return TRUE;
}

CMenu CMenu::Standard()
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, SC_MOVE, u"移动(&M)");
    menu.AppendMenu(MF_STRING, SC_CLOSE, u"关闭(&C)\tAlt+F4");
    return menu;
}

void CMenu::Popup(CWnd* owner, int x, int y) const
{
    if (!owner || !owner->m_hWnd) return;
    QWidget* parent = &owner->m_hWnd->Widget();
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("windowMenu"));
    // The owner may be destroyed before the queued choice runs; the QPointer then reads null and
    // nothing is sent.
    QPointer<QWidget> target = parent;
    auto* input = new InputKind(menu);
    menu->installEventFilter(input);
    for (const Item& item : m_items) {
        if (item.flags & MF_SEPARATOR) {
            menu->addSeparator();
            continue;
        }
        QString label = platform::detail::ToQString(item.text);
        QString shortcut;
        // Text after a tab is the shortcut: "关闭(&C)\tAlt+F4" gives the label "关闭(&C)" and the key
        // sequence Alt+F4.
        if (const qsizetype tab = label.indexOf(u'\t'); tab >= 0) {
            shortcut = label.mid(tab + 1);
            label.truncate(tab);
        }
        QAction* action = menu->addAction(label);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, parent, [target, id, input] {
            // As on Windows: a choice with the mouse carries the pointer's place, one from the keyboard 0.
            const QPoint at = QCursor::pos();
            // Worked out now because input is a child of the menu, which deletes itself on
            // closing. The queued call carries only the result, with x in the low word and y in
            // the high word.
            const LPARAM place = input->byMouse ? MAKELPARAM(WORD(at.x()), WORD(at.y())) : 0;
            // The choice is delivered once the menu has closed, as the window's own message.
            QMetaObject::invokeMethod(target, [target, id, place] {
                if (target) platform::detail::Send(platform::detail::Window::Of(target), WM_SYSCOMMAND, id, place);
            }, Qt::QueuedConnection);
        });
    }
    menu->popup(QPoint(x, y));
}
