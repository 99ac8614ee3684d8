// Where a window is: a control's place in its dialog, a dialog over the whole screen, the
// screen's refresh rate.
#include "framework/backend.h"
#include "framework/window.h"
#include "framework/wnd.h"

void CWnd::MoveWindow(LPCRECT rect, BOOL)
{
    // Both backends repaint what moved.
    if (m_hWnd && rect) platform::backend::PlaceWindow(*m_hWnd, {rect->left, rect->top, rect->right, rect->bottom});
}

void CWnd::SetFullScreen(BOOL fullScreen)
{
    if (m_hWnd && m_hWnd->Kind() == platform::detail::WindowKind::Dialog)
        platform::backend::SetFullScreen(*m_hWnd, fullScreen != FALSE);
}

int CWnd::GetRefreshMilliHz() const
{
    return m_hWnd ? platform::backend::RefreshMilliHz(*m_hWnd) : 0;
}

UINT CWnd::GetDpiForWindow() const
{
    return m_hWnd ? UINT(platform::backend::WindowDpi(*m_hWnd)) : 96;
}
