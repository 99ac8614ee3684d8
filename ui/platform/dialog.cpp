#include "ui/platform/dialog.h"

#include "ui/platform/detail/controls.h"
#include "ui/platform/detail/dialog_widget.h"
#include "ui/platform/font_substitutes.h"
#include "ui/platform/resources.h"
#include "ui/platform/template_geometry.h"
#include "ui/platform/winapp.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>

using platform::detail::DialogWidget;

namespace {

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

void Centre(QWidget& widget, QWidget* over)
{
    QRect area;
    if (over) area = over->frameGeometry();
    else if (QScreen* screen = QGuiApplication::primaryScreen()) area = screen->availableGeometry();
    if (area.isValid()) widget.move(area.center() - QPoint(widget.width() / 2, widget.height() / 2));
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
    const int fontPixels = platform::FontPixels(t->fontPointSize > 0 ? t->fontPointSize : platform::kDefaultDialogPointSize);
    widget->setFont(platform::ResolveFace(QString::fromUtf16(t->fontFace ? t->fontFace : u"宋体"), fontPixels, 0));
    widget->setWindowTitle(QString::fromUtf16(t->caption ? t->caption : u""));
    const platform::DialogUnits units = platform::DialogUnits::Of(*t);
    widget->setFixedSize(units.X(t->cx), units.Y(t->cy));

    QWidget* previousTabStop = nullptr;
    for (const platform::ControlTemplate& c : t->controls) {
        QWidget* control = platform::detail::CreateControl(*widget, c, ToQRect(units.Rect(c)));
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
    // As on Windows, the dialog disappears at once; a modal one is destroyed when DoModal returns.
    if (m_hWnd) m_hWnd->Widget().hide();
    if (m_loop) m_loop->exit(result);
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
