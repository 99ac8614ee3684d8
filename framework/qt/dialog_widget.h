// The top-level widget of a dialog: hands Qt's paint, close, key and context-menu
// events to the core's edge, where they become the dialog's messages.
#pragma once

#include "framework/qt/bound_window.h"
#include "framework/qt/keyboard_move.h"
#include "framework/qt/window_menu.h"

#include <QWidget>

#include <vector>

namespace platform::detail {

class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, int id, DWORD style);
    ~DialogWidget() override;

    static DialogWidget* Of(HWND window);
    Window& PlatformWindow() { return m_window; }

    // The window menu the core handed, popped up on right-click, the Menu key and Shift+F10.
    void SetWindowMenu(std::vector<WindowMenuEntry> entries) { m_menu = std::move(entries); }
    void PopupSystemMenu(const QPoint& globalPos);
    // The window menu's Move: chosen with the mouse, the window manager's move with the
    // pointer where it has one; else, and from the keyboard, the keyboard move.
    void BeginMove(bool withPointer);
    // The native window, before it is shown, so the window manager can be asked about it.
    void CreateNativeWindow();
    // The dialog font; each screen draws it by its own rule (FontForDevice).
    void SetDialogFont(const QFont& font);

    // Lets the framework remove the widget without a close message; Later when Qt is
    // still inside one of its events.
    enum When { Now,
                Later };
    void Destroy(When when = Now);

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void childEvent(QChildEvent* event) override;

private:
    // The window's own keys, before any control sees them: move mode and the window menu.
    bool HandleWindowKey(QKeyEvent* event);
    bool IsSystemMenuKey(const QKeyEvent* event) const;

    BoundWindow m_window;
    std::vector<WindowMenuEntry> m_menu;
    QFont m_dialogFont;
    bool m_destroying = false;
    KeyboardMove m_move;
};

}  // namespace platform::detail
