// The window menu on QMenu.
#include "framework/qt/window_menu.h"

#include "framework/backend.h"
#include "framework/edge.h"
#include "framework/qt/bound_window.h"
#include "framework/qt/dialog_widget.h"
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

void PopupWindowMenu(QWidget& owner, const std::vector<WindowMenuEntry>& entries, const QPoint& at)
{
    QWidget* parent = &owner;
    auto* menu = new QMenu(parent);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("windowMenu"));
    QPointer<QWidget> target = parent;
    auto* input = new MenuInput(menu);
    menu->installEventFilter(input);
    for (const WindowMenuEntry& entry : entries) {
        if (entry.separator) {
            menu->addSeparator();
            continue;
        }
        QString label = entry.text;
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
                Window* window = target ? WindowOf(target) : nullptr;
                if (!window) return;
                const bool outer = std::exchange(g_choiceWithPointer, withPointer);
                edge::MenuChoice(*window, id);
                g_choiceWithPointer = outer;
            }, Qt::QueuedConnection);
        });
    }
    menu->popup(at);
}

}  // namespace platform::detail

namespace platform::backend {

void SetWindowMenu(Window& window, std::span<const MenuEntry> entries)
{
    auto* dialog = detail::DialogWidget::Of(&window);
    if (!dialog) return;
    std::vector<detail::WindowMenuEntry> menu;
    for (const MenuEntry& entry : entries) menu.push_back({entry.separator, entry.id, detail::ToQString(entry.text)});
    dialog->SetWindowMenu(std::move(menu));
}

}  // namespace platform::backend
