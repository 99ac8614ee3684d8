#include "framework/dialog.h"

#include "framework/backend.h"
#include "framework/window.h"
#include "framework/testing.h"
#include "framework/winapp.h"

#include <cstdio>

namespace backend = platform::backend;

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, &CDialog::OnOK)
    ON_COMMAND(IDCANCEL, &CDialog::OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent) {}

CDialog::~CDialog()
{
    if (m_loop) backend::EndModalLoop(*m_loop, IDCANCEL);
    DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(UINT templateId, CWnd* parent)
{
    if (m_hWnd) return FALSE;
    // Without a parent, a dialog opened from another window's handler belongs to that
    // window, and the main window is the last resort; a dialog never owns itself.
    if (!parent) parent = CWnd::GetActiveHandler();
    if (!parent && AfxGetApp()) parent = AfxGetApp()->m_pMainWnd;
    if (parent == this) parent = nullptr;
    platform::detail::Window* owner = parent ? parent->m_hWnd : nullptr;

    platform::detail::Window* window = backend::CreateDialogWindow(
        int(templateId), owner, [this](platform::detail::Window& w) { w.Attach(this); });
    if (!window) {
        std::fprintf(stderr, "Sumflash: the resources have no dialog template %u\n", templateId);
        return FALSE;
    }
    // The window menu is the backend's from the start, whether or not the program adds to it.
    GetSystemMenu(FALSE);

    m_ended = false;
    m_endCode = 0;
    // TRUE asks for the focus on the first tab stop in template order.
    if (OnInitDialog() && m_hWnd) backend::FocusFirstTabStop(*m_hWnd);
    if (!m_hWnd) return FALSE;
    backend::PlaceCentred(*m_hWnd, owner);
    return TRUE;
}

BOOL CDialog::Create(UINT templateId, CWnd* parent)
{
    if (!CreateFromTemplate(templateId, parent)) return FALSE;
    if (m_hWnd->Style() & WS_VISIBLE) backend::SetShown(*m_hWnd, true);
    return TRUE;
}

INT_PTR CDialog::DoModal()
{
    if (!CreateFromTemplate(m_templateId, m_parent)) return -1;
    if (!m_ended) backend::RunModalLoop(*m_hWnd, m_loop);
    DestroyWindow();
    return m_endCode;
}

void CDialog::EndDialog(int result)
{
    m_endCode = result;
    m_ended = true;
    // As on Windows, the dialog disappears at once; a modal one is destroyed when DoModal returns.
    if (m_hWnd) backend::SetShown(*m_hWnd, false);
    if (m_loop) backend::EndModalLoop(*m_loop, result);
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::GotoDlgCtrl(CWnd* control)
{
    if (!control || !control->m_hWnd) return;
    control->SetFocus();
    if (control->m_hWnd->Kind() == platform::WindowKind::Edit) backend::SelectText(*control->m_hWnd, 0, -1);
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

int platform::GetEndCode(const CDialog& dialog)
{
    return dialog.m_endCode;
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

BOOL CDialog::GetTemplatePlace(int id, CRect& place) const
{
    platform::backend::PixelRect r{};
    if (!m_hWnd || !platform::backend::TemplatePlace(*m_hWnd, id, r)) return FALSE;
    place = CRect(r.left, r.top, r.right, r.bottom);
    return TRUE;
}
