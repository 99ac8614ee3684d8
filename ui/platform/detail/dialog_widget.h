// The top-level widget of a dialog: turns Qt's paint, close, key and context-menu
// events into the dialog's messages.
#pragma once

#include "ui/platform/detail/keyboard_move.h"
#include "ui/platform/detail/window.h"

#include <QPainter>
#include <QWidget>

class CPaintDC;

namespace platform::detail {

class DialogWidget : public QWidget {
public:
    DialogWidget(QWidget* parent, int id, DWORD style);
    ~DialogWidget() override;

    static DialogWidget* Of(HWND window);
    Window& PlatformWindow() { return m_window; }

    // Gives the paint context this paint's painter, erasing the invalid area the first time.
    void BeginPaint(CPaintDC& dc);
    void PopupSystemMenu(const QPoint& globalPos);
    // The move of the window menu's Move entry: chosen with the mouse, the window manager's
    // move with the pointer where it has one; else, and from the keyboard, the keyboard move.
    void BeginMove(bool withPointer);
    // The native window, before it is shown, so the window manager can be asked about it.
    void CreateNativeWindow();
    // The dialog font; each screen draws it by its own rule (FontForDevice).
    void SetDialogFont(const QFont& font);

    // Lets the framework remove the widget without a close message; Later when Qt is
    // still inside one of its events.
    enum When { Now, Later };
    void Destroy(When when = Now);

protected:
    bool event(QEvent* event) override;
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

    Window m_window;
    QFont m_dialogFont;
    QPainter* m_painter = nullptr;
    bool m_erased = false;
    bool m_destroying = false;
    KeyboardMove m_move;
};

}  // namespace platform::detail
