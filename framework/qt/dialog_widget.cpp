#include "framework/qt/dialog_widget.h"

#include "framework/edge.h"
#include "framework/qt/accessibility.h"
#include "framework/qt/drawing.h"
#include "framework/qt/font_resolution.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QWindow>

namespace platform::detail {
DialogWidget::DialogWidget(QWidget* parent, int id, DWORD style)
    : QWidget(parent), m_window(*this, WindowKind::Dialog, id, style), m_move(*this)
{
    InstallAccessibleInterfaces();
}

DialogWidget::~DialogWidget() = default;

DialogWidget* DialogWidget::Of(HWND window)
{
    if (!window || window->Kind() != WindowKind::Dialog) return nullptr;
    return static_cast<DialogWidget*>(&Widget(*window));
}

void DialogWidget::CreateNativeWindow()
{
    if (!testAttribute(Qt::WA_WState_Created)) create();
}

void DialogWidget::SetDialogFont(const QFont& font)
{
    m_dialogFont = font;
    setFont(FontForDevice(font, devicePixelRatioF()));
}

bool DialogWidget::event(QEvent* event)
{
    // The pixel ratio is the screen's: sure once shown, and it changes with the screen.
    if (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)
        setFont(FontForDevice(m_dialogFont, devicePixelRatioF()));
    return QWidget::event(event);
}

void DialogWidget::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    backend::Painter target{painter, event->region()};
    edge::Paint(m_window, target);
}

void DialogWidget::Destroy(When when)
{
    m_destroying = true;
    if (when == Now) {
        delete this;
        return;
    }
    hide();
    deleteLater();
}

void DialogWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    edge::Resized(m_window, width(), height());
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // Closing is the program's decision: the close box only sends WM_CLOSE.
    event->ignore();
    if (!m_destroying) edge::Close(m_window);
}

bool DialogWidget::IsSystemMenuKey(const QKeyEvent* event) const
{
    return event->key() == Qt::Key_Menu ||
           (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
}

bool DialogWidget::HandleWindowKey(QKeyEvent* event)
{
    if (m_move.HandleKey(*event)) return true;
    if (!IsSystemMenuKey(event)) return false;
    PopupSystemMenu(mapToGlobal(QPoint(0, 0)));
    return true;
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    if (HandleWindowKey(event)) return;
    switch (event->key()) {
    case Qt::Key_Escape: edge::Key(m_window, edge::DialogKey::Cancel); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: edge::Key(m_window, edge::DialogKey::Ok); return;
    case Qt::Key_F1: edge::Key(m_window, edge::DialogKey::Help); return;
    case Qt::Key_F2:
    case Qt::Key_F3:
    case Qt::Key_F4:
    case Qt::Key_F5:
    case Qt::Key_F6:
    case Qt::Key_F7:
    case Qt::Key_F8:
    case Qt::Key_F9:
    case Qt::Key_F10:
    case Qt::Key_F11:
    case Qt::Key_F12: edge::FunctionKey(m_window, VK_F1 + unsigned(event->key() - Qt::Key_F1)); return;
    // Reaches the dialog only when it has the focus itself: every control takes its own.
    case Qt::Key_Space: edge::FunctionKey(m_window, VK_SPACE); return;
    default: QWidget::keyPressEvent(event);
    }
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard the window menu comes with the key itself (HandleWindowKey).
    if (event->reason() == QContextMenuEvent::Mouse) PopupSystemMenu(event->globalPos());
}

void DialogWidget::childEvent(QChildEvent* event)
{
    // Controls see the window-menu and move keys before their own handling would.
    if (event->added() && event->child()->isWidgetType()) event->child()->installEventFilter(this);
    QWidget::childEvent(event);
}

bool DialogWidget::eventFilter(QObject* watched, QEvent* event)
{
    // Owned dialogs and popups are children too; their keys are their own.
    if (static_cast<QWidget*>(watched)->window() != this) return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress && HandleWindowKey(static_cast<QKeyEvent*>(event))) return true;
    // On X11 the Menu key also sends the focused control a keyboard context-menu event, just
    // before the key: the key opens the window menu, so a field's own menu must not open too.
    if (event->type() == QEvent::ContextMenu &&
        static_cast<QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Keyboard)
        return true;
    return QWidget::eventFilter(watched, event);
}

void DialogWidget::PopupSystemMenu(const QPoint& globalPos)
{
    if (!m_menu.empty()) PopupWindowMenu(*this, m_menu, globalPos);
}

void DialogWidget::BeginMove(bool withPointer)
{
    if (withPointer && windowHandle() && windowHandle()->startSystemMove()) return;
    m_move.Begin();
}

}  // namespace platform::detail
