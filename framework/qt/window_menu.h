// The window menu on Qt: the entries the core handed a dialog, popped up on request.
#pragma once

#include <QPoint>
#include <QString>
#include <QWidget>

#include <vector>

namespace platform::detail {

struct WindowMenuEntry {
    bool separator;
    unsigned id;
    QString text;  // "label\tshortcut"
};

// Pops the menu up at a screen position; a choice reaches the core once the menu has
// closed, as edge::MenuChoice.
void PopupWindowMenu(QWidget& owner, const std::vector<WindowMenuEntry>& entries, const QPoint& at);

}  // namespace platform::detail
