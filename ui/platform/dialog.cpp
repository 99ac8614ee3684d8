#include "ui/platform/dialog.h"

#include "ui/platform/detail/controls.h"
#include "ui/platform/detail/dialog_widget.h"
#include "ui/platform/detail/window_dismissal.h"
#include "ui/platform/detail/x11_window_manager.h"
#include "ui/platform/font_substitutes.h"
#include "ui/platform/resources.h"
#include "ui/platform/winapp.h"

#include <QEventLoop>
#include <QPointer>
#include <QGuiApplication>
#include <QScreen>

#include <cmath>

using platform::detail::DialogWidget;

namespace {

// The dialog font's nominal pixel height at 96 dots per inch; the device pixel ratio
// scales everything together on dense screens.
int FontPixels(int pointSize)
{
    return int(std::lround(pointSize * 96.0 / 72.0));
}

// Dialog units to pixels from the font's base units: a CJK dialog font's average
// character is half its height wide, giving 1.5 pixels per unit for 9 points.
struct DialogUnits {
    int baseX;
    int baseY;
    int X(int units) const { return int(std::lround(units * baseX / 4.0)); }
    int Y(int units) const { return int(std::lround(units * baseY / 8.0)); }
    QRect Rect(int x, int y, int cx, int cy) const
    {
        const int left = X(x), top = Y(y);
        return QRect(left, top, X(x + cx) - left, Y(y + cy) - top);
    }
};

Qt::WindowFlags WindowFlags(DWORD style, bool owned)
{
    Qt::WindowFlags flags = (owned ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
    if (style & WS_CAPTION) flags |= Qt::WindowTitleHint;
    if (style & WS_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (style & WS_MINIMIZEBOX) flags |= Qt::WindowMinimizeButtonHint;
    if (style & WS_MAXIMIZEBOX) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

// Centres the window as the user sees it, frame included, over its owner's frame or the
// screen; placed before it is shown, so it never jumps.
void Centre(DialogWidget& widget, QWidget* over)
{
    QRect area;
    if (over) area = over->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    if (!area.isValid()) return;
    widget.CreateNativeWindow();
    const QMargins frame = platform::detail::EstimateFrameMargins(widget).value_or(QMargins());
    const QSize outer = widget.size().grownBy(frame);
    // A top-level's position is its frame's corner.
    widget.move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

}  // namespace

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    if (m_loop) m_loop->exit(IDCANCEL);
    DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent)
{
    const platform::DialogTemplate* t = platform::FindDialogTemplate(int(templateId));
    if (!t) qWarning("Sumflash: the resources have no dialog template %u", templateId);
    if (!t || m_hWnd) return FALSE;
    // Without a parent, a dialog opened from another window's handler belongs to that
    // window, and the main window is the last resort; a dialog never owns itself.
    if (!parent) parent = CWnd::GetActiveHandler();
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    if (parent == this) parent = nullptr;
    QWidget* parentWidget = parent && parent->m_hWnd ? &parent->m_hWnd->Widget() : nullptr;

    auto* widget = new DialogWidget(parentWidget, int(templateId), t->style);
    widget->setWindowFlags(WindowFlags(t->style, parentWidget != nullptr));
    widget->PlatformWindow().Attach(this);
    const int fontPixels = FontPixels(t->fontPointSize > 0 ? t->fontPointSize : 9);
    widget->SetDialogFont(platform::ResolveFace(QString::fromUtf16(t->fontFace ? t->fontFace : u"宋体"), fontPixels, 0));
    widget->setWindowTitle(QString::fromUtf16(t->caption ? t->caption : u""));
    const DialogUnits units{fontPixels / 2, fontPixels};
    widget->setFixedSize(units.X(t->cx), units.Y(t->cy));

    QWidget* previousTabStop = nullptr;
    for (const platform::ControlTemplate& c : t->controls) {
        QWidget* control = platform::detail::CreateControl(*widget, c, units.Rect(c.x, c.y, c.cx, c.cy));
        // Earlier controls lie above later ones, as template order is also z-order.
        control->lower();
        widget->PlatformWindow().AddControl(platform::detail::Window::Of(control));
        if (control->focusPolicy() & Qt::TabFocus) {
            if (previousTabStop) QWidget::setTabOrder(previousTabStop, control);
            previousTabStop = control;
        }
    }

    m_ended = false;
    m_endCode = 0;
    if (OnInitDialog() && m_hWnd) {
        // TRUE asks for the focus on the first tab stop in template order.
        for (platform::detail::Window* control : widget->PlatformWindow().Controls()) {
            QWidget& w = control->Widget();
            if ((w.focusPolicy() & Qt::TabFocus) && w.isEnabled() && !w.isHidden()) {
                w.setFocus(Qt::TabFocusReason);
                // As a dialog does, an edit focused at start has its whole text selected.
                platform::detail::SelectText(*control, 0, -1);
                break;
            }
        }
    }
    if (!m_hWnd) return FALSE;
    Centre(*widget, parentWidget);
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (!CreateFromTemplate(templateId, parent)) return FALSE;
    if (m_hWnd->Style() & WS_VISIBLE) m_hWnd->Widget().show();
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate(m_templateId, m_parent)) return -1;
    QWidget& widget = m_hWnd->Widget();
    widget.setWindowModality(Qt::ApplicationModal);
    if (!m_ended) {
        widget.show();
        QEventLoop loop;
        m_loop = &loop;
        loop.exec(QEventLoop::DialogExec);
        m_loop = nullptr;
    }
    DestroyWindow();
    return m_endCode;
}

void CDialog::EndDialog(int result)
{
    m_endCode = result;
    m_ended = true;
    // The dialog disappears (under a window manager once that has passed on the clicks it
    // still holds for it); a modal one is destroyed when DoModal returns.
    const QPointer<QEventLoop> loop = m_loop;
    if (!m_hWnd) {
        if (loop) loop->exit(result);
        return;
    }
    QWidget& widget = m_hWnd->Widget();
    platform::detail::Dismiss(widget, [&widget, loop, result] {
        widget.hide();
        if (loop) loop->exit(result);
    });
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::OnOK()
{
    if (!UpdateData(TRUE)) return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT CDialog::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A dialog's close box is its Cancel.
    if (message == WM_CLOSE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return 0;
    }
    return CWnd::DefWindowProc(message, wParam, lParam);
}
