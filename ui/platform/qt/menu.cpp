// The window menu on QMenu.
#include "ui/platform/backend.h"

#include "ui/platform/edge.h"
#include "ui/platform/qt/bound_window.h"
#include "ui/platform/qt/text.h"

#include <QMenu>
#include <QPointer>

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
        // The choice is delivered once the menu has closed, as the window's own message.
        QObject::connect(action, &QAction::triggered, parent, [target, id] {
            if (!target) return;
            if (Window* window = detail::WindowOf(target)) edge::MenuChoice(*window, id);
        }, Qt::QueuedConnection);
    }
    menu->popup(QPoint(x, y));
}

}  // namespace platform::backend
