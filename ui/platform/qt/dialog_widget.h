// The top-level widget of a dialog: hands Qt's paint, close, key and context-menu
// events to the core's edge, where they become the dialog's messages.
#pragma once

#include "ui/platform/qt/bound_window.h"
#include "ui/platform/qt/keyboard_move.h"

#include <QWidget>

namespace platform::detail {

class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, int id, DWORD style);
    ~DialogWidget() override;

    static DialogWidget* Of(HWND window);
    Window& PlatformWindow() { return m_window; }

    void PopupSystemMenu(const QPoint& globalPos);
    // The window manager's interactive move, or else the keyboard's.
    void BeginKeyboardMove();

    // Lets the framework remove the widget without a close message; Later when Qt is
    // still inside one of its events.
    enum When { Now, Later };
    void Destroy(When when = Now);

protected:
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // The window's own keys, before any control sees them: move mode and the window menu.
    bool HandleWindowKey(QKeyEvent* event);
    bool IsSystemMenuKey(const QKeyEvent* event) const;

    BoundWindow m_window;
    bool m_destroying = false;
    KeyboardMove m_move;
};

}  // namespace platform::detail
