// The window menu on QMenu.
#include "framework/backend.h"

#include "framework/edge.h"
#include "framework/qt/bound_window.h"
#include "framework/qt/menu_choice.h"
#include "framework/qt/text.h"

#include <QEvent>
#include <QMenu>
#include <QPointer>

#include <utility>

namespace platform::detail {
namespace {

bool g_choiceWithPointer = false;

// The menu's input: remembers whether the last was the mouse's, and keeps away the
// double-click of the press that opened the menu. A right-click soon after the one before
// (within the double-click time, as when a menu just closed is asked for again) is a
// double-click; delivered to the menu it opened, it would close that menu at once.
class MenuInput : public QObject {
public:
    using QObject::QObject;
    bool byMouse = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonDblClick:
            // Before any press of its own: its press is the one that opened the menu.
            if (!m_pressed) return true;
            byMouse = true;
            break;
        case QEvent::MouseButtonPress:
            m_pressed = true;
            byMouse = true;
            break;
        case QEvent::MouseButtonRelease: byMouse = true; break;
        case QEvent::KeyPress: byMouse = false; break;
        default: break;
        }
        return false;
    }

private:
    bool m_pressed = false;
};

}  // namespace

bool MenuChoiceMadeWithPointer()
{
    return g_choiceWithPointer;
}

}  // namespace platform::detail

namespace platform::backend {

void AppendWindowMenuItem(Window&, const MenuEntry&)
{
    // The menu is built from the framework's entries each time it pops up.
}

void PopupMenu(Window& owner, std::span<const MenuEntry> entries, int x, int y)
{
    QWidget* parent = &detail::Widget(owner);
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("windowMenu"));
    QPointer<QWidget> target = parent;
    auto* input = new detail::MenuInput(menu);
    menu->installEventFilter(input);
    for (const MenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        QString label = detail::ToQString(entry.text);
        QString shortcut;
        if (const qsizetype tab = label.indexOf(u'\t'); tab >= 0) {
            shortcut = label.mid(tab + 1);
            label.truncate(tab);
        }
        QAction* action = menu->addAction(label);
        if (!shortcut.isEmpty()) action->setShortcut(QKeySequence(shortcut));
        const unsigned id = entry.id;
        QObject::connect(action, &QAction::triggered, parent, [target, id, input] {
            const bool withPointer = input->byMouse;
            // The choice is delivered once the menu has closed, as the window's own message.
            QMetaObject::invokeMethod(target, [target, id, withPointer] {
                Window* window = target ? detail::WindowOf(target) : nullptr;
                if (!window) return;
                const bool outer = std::exchange(detail::g_choiceWithPointer, withPointer);
                edge::MenuChoice(*window, id);
                detail::g_choiceWithPointer = outer;
            }, Qt::QueuedConnection);
        });
    }
    menu->popup(QPoint(x, y));
}

}  // namespace platform::backend
