// Windows on Qt widgets: dialogs built from templates, and the window calls of the seam.
#include "ui/platform/backend.h"

#include "ui/platform/qt/bound_window.h"
#include "ui/platform/qt/controls.h"
#include "ui/platform/qt/dialog_widget.h"
#include "ui/platform/qt/drawing.h"
#include "ui/platform/qt/font_resolution.h"
#include "ui/platform/qt/text.h"
#include "ui/platform/template_geometry.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QScreen>

namespace platform::backend {
namespace {

using detail::DialogWidget;
using detail::WindowKind;

QRect ToQRect(const CRect& r)
{
    return QRect(r.left, r.top, r.Width(), r.Height());
}

Qt::WindowFlags WindowFlags(DWORD style, bool owned)
{
    // CustomizeWindowHint turns off Qt's default decorations, so the title bar and buttons come
    // only from the style bits tested below.
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

PixelRect ToPixelRect(const QRect& r)
{
    // QRect::right() is left + width - 1, while PixelRect's right edge is exclusive. Left 10 and
    // width 20 must give 30, not the 29 that right() returns.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

// Completes the type that dialog.h only forward-declares, so a dialog can hold a pointer to its
// loop without including Qt.
class ModalLoop : public QEventLoop {};

Window* CreateDialogWindow(int, const DialogTemplate* templ, Window* owner, const std::function<void(Window&)>& bind)
{
    // Qt has no resources of its own: the tables are the only templates.
    if (!templ) return nullptr;
    const DialogTemplate& t = *templ;
    QWidget* parentWidget = owner ? &detail::Widget(*owner) : nullptr;
    auto* widget = new DialogWidget(parentWidget, t.id, t.style);
    widget->setWindowFlags(WindowFlags(t.style, parentWidget != nullptr));
    Window& window = widget->PlatformWindow();
    // The caller's hook runs before the font, title, size and controls are set, so what it
    // attaches is already there during those steps.
    bind(window);
    // A template without a positive point size gets the default one.
    const int fontPixels = FontPixels(t.fontPointSize > 0 ? t.fontPointSize : kDefaultDialogPointSize);
    widget->setFont(ResolveFace(QString::fromUtf16(t.fontFace ? t.fontFace : u"宋体"), fontPixels, 0));
    widget->setWindowTitle(QString::fromUtf16(t.caption ? t.caption : u""));
    const DialogUnits units = DialogUnits::Of(t);
    widget->setFixedSize(units.X(t.cx), units.Y(t.cy));

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& c : t.controls) {
        QWidget* control = detail::CreateControl(*widget, c, ToQRect(units.Rect(c)));
        // Earlier controls lie above later ones, as template order is also z-order.
        control->lower();
        window.AddControl(detail::WindowOf(control));
        // Controls that cannot take focus by Tab are left out of the chain. Each remaining one is
        // linked to the one before it, so Tab follows template order.
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        }
    }
    return &window;
}

void FocusFirstTabStop(Window& dialog)
{
    for (Window* control : dialog.Controls()) {
        QWidget& w = detail::Widget(*control);
        // isHidden() is tested rather than isVisible(), because the controls of a dialog not yet
        // shown are not visible, though they are not hidden either.
        if ((w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && !w.isHidden()) {
            w.setFocus(Qt::TabFocusReason);
            // As a dialog does, an edit focused at start has its whole text selected.
            SelectText(*control, 0, -1);
            break;
        }
    }
}

void PlaceCentred(Window& dialog, Window* owner)
{
    QWidget& widget = detail::Widget(dialog);
    QRect area;
    if (owner) area = detail::Widget(*owner).frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    // With neither an owner nor a screen the area stays invalid and the dialog is not moved. On an
    // area of 1920 by 1080 at the origin, whose centre is (959, 539), a 400 by 300 dialog goes to
    // (759, 389).
    if (area.isValid()) widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2));
}

void DestroyNativeWindow(Window& window, bool later)
{
    QWidget& widget = detail::Widget(window);
    // A dialog goes through its own Destroy, which removes it without a close message; other
    // widgets are deleted directly, or by deleteLater once control is back in the event loop.
    if (auto* dialog = DialogWidget::Of(&window)) dialog->Destroy(later ? DialogWidget::Later : DialogWidget::Now);
    else if (later) widget.deleteLater();
    else delete &widget;
}

std::u16string GetText(const Window& window)
{
    return detail::ControlText(window).toStdU16String();
}

void SetText(Window& window, std::u16string_view text)
{
    detail::SetControlText(window, detail::ToQString(text));
}

void SetShown(Window& window, bool shown)
{
    detail::Widget(window).setVisible(shown);
}

bool IsShown(const Window& window)
{
    // Reports the window's own state: a control on a dialog not yet shown counts as shown here,
    // while IsVisible also needs its parents to be visible.
    return !detail::Widget(window).isHidden();
}

bool IsVisible(const Window& window)
{
    return detail::Widget(window).isVisible();
}

bool IsMinimized(const Window& window)
{
    return detail::Widget(window).isMinimized();
}

void Focus(Window& window)
{
    detail::Widget(window).setFocus(Qt::OtherFocusReason);
}

Window* FocusedWindow()
{
    return detail::WindowOf(QApplication::focusWidget());
}

PixelRect ScreenRect(const Window& window)
{
    const QWidget& w = detail::Widget(window);
    // A top-level window is measured with its frame; a control's position is relative to its
    // parent, so it is mapped to the screen first.
    return ToPixelRect(w.isWindow() ? w.frameGeometry() : QRect(w.mapToGlobal(QPoint(0, 0)), w.size()));
}

PixelRect ClientRect(const Window& window)
{
    return ToPixelRect(detail::Widget(window).rect());
}

void ClientOrigin(const Window& window, int& x, int& y)
{
    const QPoint origin = detail::Widget(window).mapToGlobal(QPoint(0, 0));
    x = origin.x();
    y = origin.y();
}

void Invalidate(Window& window, const PixelRect* area)
{
    QWidget& w = detail::Widget(window);
    if (area) w.update(QRect(area->left, area->top, area->right - area->left, area->bottom - area->top));
    else w.update();
}

void SetWindowIcons(Window& window, const IconData* big, const IconData* small)
{
    QIcon icon;
    // Both icons' sizes are merged into one QIcon, from which Qt picks a fitting size. Null icons
    // are skipped, and two nulls leave an empty icon.
    for (const IconData* h : {big, small})
        if (h)
            for (const QSize& size : h->icon.availableSizes()) icon.addPixmap(h->icon.pixmap(size));
    detail::Widget(window).setWindowIcon(icon);
}

void SelectText(Window& edit, int start, int end)
{
    // FocusFirstTabStop calls this for whichever control it focuses, so other kinds must leave
    // here, before the cast to QLineEdit.
    if (edit.Kind() != WindowKind::Edit) return;
    auto& line = static_cast<QLineEdit&>(detail::Widget(edit));
    const int length = int(line.text().size());
    const int from = std::clamp(start, 0, length);
    // A negative end means the end of the text. With five characters, (0, -1) selects all five and
    // (2, 9) selects the last three; an end before the start is raised to it, giving an empty
    // selection.
    const int to = end < 0 ? length : std::clamp(end, from, length);
    line.setSelection(from, to - from);
}

void BeginWindowMove(Window& dialog)
{
    if (auto* widget = DialogWidget::Of(&dialog)) widget->BeginKeyboardMove();
}

int RunModalLoop(Window& dialog, ModalLoop*& running)
{
    QWidget& widget = detail::Widget(dialog);
    // Modality has to be set before show(), as Qt does not apply a change to a window already
    // visible.
    widget.setWindowModality(Qt::ApplicationModal);
    widget.show();
    ModalLoop loop;
    // The loop lives on this stack frame. Its address is published before exec() so that code run
    // inside the loop can end it, and cleared afterwards so that no pointer to a finished loop
    // remains.
    running = &loop;
    const int code = loop.exec(QEventLoop::DialogExec);
    running = nullptr;
    return code;
}

void EndModalLoop(ModalLoop& loop, int code)
{
    // exit() only asks the loop to stop and returns at once; the code comes out of exec() in
    // RunModalLoop after the current event has been handled.
    loop.exit(code);
}

}  // namespace platform::backend
