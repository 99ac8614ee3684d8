// Windows on Qt widgets: dialogs built from templates, and the window calls of the seam.
#include "framework/backend.h"

#include "framework/edge.h"

#include "framework/qt/bound_window.h"
#include "framework/qt/controls.h"
#include "framework/qt/dialog_widget.h"
#include "framework/qt/drawing.h"
#include "framework/qt/font_resolution.h"
#include "framework/qt/menu_choice.h"
#include "framework/qt/text.h"
#include "framework/qt/window_dismissal.h"
#include "framework/qt/x11_window_manager.h"
#include "framework/template_geometry.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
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
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

PixelRect ToPixelRect(const QRect& r)
{
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

class ModalLoop : public QEventLoop {
public:
    QPointer<QWidget> dialog;
};

Window* CreateDialogWindow(int templateId, Window* owner, const std::function<void(Window&)>& bind)
{
    // Qt has no resources of its own: the tables are the only templates.
    const DialogTemplate* templ = edge::FindDialogTemplate(templateId);
    if (!templ) return nullptr;
    const DialogTemplate& t = *templ;
    QWidget* parentWidget = owner ? &detail::Widget(*owner) : nullptr;
    auto* widget = new DialogWidget(parentWidget, t.id, t.style);
    widget->setWindowFlags(WindowFlags(t.style, parentWidget != nullptr));
    Window& window = widget->PlatformWindow();
    bind(window);
    // The base units' height is the dialog font's pixel size.
    const DialogUnits units = DialogUnits::Of(t);
    widget->SetDialogFont(ResolveFace(QString::fromUtf16(t.fontFace ? t.fontFace : u"宋体"), units.baseY, 0));
    widget->setWindowTitle(QString::fromUtf16(t.caption ? t.caption : u""));
    if (t.style & WS_THICKFRAME) {
        widget->resize(units.X(t.cx), units.Y(t.cy));
        widget->setMinimumSize(widget->size());
    } else {
        widget->setFixedSize(units.X(t.cx), units.Y(t.cy));
    }

    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& c : t.controls) {
        QWidget* control = detail::CreateControl(*widget, c, ToQRect(units.Rect(c)));
        if (!control) continue;
        // Earlier controls lie above later ones, as template order is also z-order.
        control->lower();
        window.AddControl(detail::WindowOf(control));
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
        if ((w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && !w.isHidden()) {
            w.setFocus(Qt::TabFocusReason);
            // As a dialog does, an edit focused at start has its whole text selected.
            SelectText(*control, 0, -1);
            break;
        }
    }
}

// The window as the user sees it, frame included, is centred; it is placed before it is
// shown, with the frame the window manager says it will get, so it never jumps.
void PlaceCentred(Window& dialog, Window* owner)
{
    auto* widget = DialogWidget::Of(&dialog);
    if (!widget) return;
    QRect area;
    if (owner) {
        const QWidget& over = detail::Widget(*owner);
        area = detail::ServerFrameGeometry(over).value_or(over.frameGeometry());
    } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
        area = screen->availableGeometry();
    }
    if (!area.isValid()) return;
    widget->CreateNativeWindow();
    const QMargins frame = detail::EstimateFrameMargins(*widget).value_or(QMargins());
    const QSize outer = widget->size().grownBy(frame);
    const QPoint corner(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
    // The client area's place, which the window manager keeps: Qt's own frame arithmetic for
    // a window not shown yet depends on what it has heard of the frame so far.
    widget->setGeometry(QRect(corner + QPoint(frame.left(), frame.top()), widget->size()));
}

void DestroyNativeWindow(Window& window, bool later)
{
    QWidget& widget = detail::Widget(window);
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
    QWidget& widget = detail::Widget(window);
    if (shown || !widget.isWindow()) {
        widget.setVisible(shown);
        return;
    }
    // Under a window manager a window goes once the manager has passed on what came before.
    detail::Dismiss(widget, [&widget] { widget.hide(); });
}

bool IsShown(const Window& window)
{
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

void SetToolTip(Window& window, std::u16string_view text)
{
    detail::Widget(window).setToolTip(detail::ToQString(text));
}

void PaintNow(Window& window)
{
    QWidget& w = detail::Widget(window);
    // What update() left for the next pass of the event loop, painted and sent to the screen.
    if (w.isVisible()) w.repaint();
}

bool TemplatePlace(const Window& dialog, int controlId, PixelRect& place)
{
    // Qt scales on its own: the places are the template's at the dialog font's base units.
    const DialogTemplate* t = edge::FindDialogTemplate(dialog.Id());
    if (!t) return false;
    const DialogUnits units = DialogUnits::Of(*t);
    CRect r(0, 0, units.X(t->cx), units.Y(t->cy));
    if (controlId != 0) {
        const ControlTemplate* c = FindControlTemplate(*t, controlId);
        if (!c) return false;
        r = units.Rect(*c);
    }
    place = {r.left, r.top, r.right, r.bottom};
    return true;
}

void SetWindowIcons(Window& window, const IconData* big, const IconData* small)
{
    QIcon icon;
    for (const IconData* h : {big, small})
        if (h)
            for (const QSize& size : h->icon.availableSizes()) icon.addPixmap(h->icon.pixmap(size));
    detail::Widget(window).setWindowIcon(icon);
}

void SelectText(Window& edit, int start, int end)
{
    if (edit.Kind() != WindowKind::Edit) return;
    auto& line = static_cast<QLineEdit&>(detail::Widget(edit));
    const int length = int(line.text().size());
    const int from = std::clamp(start, 0, length);
    const int to = end < 0 ? length : std::clamp(end, from, length);
    line.setSelection(from, to - from);
}

void BeginWindowMove(Window& dialog)
{
    if (auto* widget = DialogWidget::Of(&dialog)) widget->BeginMove(detail::MenuChoiceMadeWithPointer());
}

int RunModalLoop(Window& dialog, ModalLoop*& running)
{
    QWidget& widget = detail::Widget(dialog);
    widget.setWindowModality(Qt::ApplicationModal);
    widget.show();
    ModalLoop loop;
    loop.dialog = &widget;
    running = &loop;
    const int code = loop.exec(QEventLoop::DialogExec);
    running = nullptr;
    return code;
}

void EndModalLoop(ModalLoop& loop, int code)
{
    // The loop ends once its dialog is off the screen.
    const QPointer<ModalLoop> ending = &loop;
    const auto exit = [ending, code] {
        if (ending) ending->exit(code);
    };
    if (loop.dialog) detail::AfterDismissal(*loop.dialog, exit);
    else exit();
}

}  // namespace platform::backend
