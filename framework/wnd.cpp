/*
 * Routes messages to handlers and carries a window object's calls to the backend. SendMessage
 * enters WindowProc, which tries the message maps and falls back to DefWindowProc; the On...
 * handlers reach the same place through Default, using the message recorded in m_current. A stack
 * of the objects now handling messages, shared by all windows, tells DestroyWindow whether it must
 * defer the destruction. An object may have no window at all, so methods test m_hWnd first and
 * then do nothing or return a neutral value.
 */
#include "framework/wnd.h"

#include "framework/backend.h"
#include "framework/data_exchange.h"
#include "framework/window.h"
#include "framework/gdi.h"
#include "framework/menu.h"
#include "framework/timer_service.h"
#include "framework/winapp.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace backend = platform::backend;
using platform::detail::Window;
using platform::detail::WindowKind;

namespace {

// Windows handling a message right now, innermost last.
std::vector<CWnd*> g_dispatching;

RECT ToRect(const backend::PixelRect& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

backend::PixelRect ToPixelRect(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Only a dialog attached to this very object is destroyed; a temporary object fails the Attached()
// test, and Detach then ignores it. From a destructor the virtual call reaches CWnd's own
// DestroyWindow, not a derived class's override.
CWnd::~CWnd()
{
    // A window this object created goes with it; a control it was bound to stays.
    if (m_hWnd && m_hWnd->Kind() == WindowKind::Dialog && m_hWnd->Attached() == this) DestroyWindow();
    else if (m_hWnd) m_hWnd->Detach(this);
}

CWnd* CWnd::FromHandle(HWND hWnd)
{
    return hWnd ? hWnd->Object() : nullptr;
}

// The parent must already have its window, since the control is looked up among that window's
// controls. Attaching unbinds whatever object held the control before.
BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    if (!parent || !parent->m_hWnd) return FALSE;
    Window* control = parent->m_hWnd->FindControl(int(id));
    if (!control) return FALSE;
    control->Attach(this);
    return TRUE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return WindowProc(message, wParam, lParam);
}

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Lives on this stack frame, so m_current is valid only until WindowProc returns. Nested
    // messages each have their own record, and the scope below brings the outer one back.
    const CurrentMessage current{message, wParam, lParam};
    // Puts the dispatch state back however the handler leaves, a fault included.
    struct DispatchScope {
        CWnd& wnd;
        const CurrentMessage* outer;
        std::size_t depth;
        ~DispatchScope()
        {
            g_dispatching.resize(depth);
            // Default() in the outer handler must find its own message again, not the nested one.
            wnd.m_current = outer;
        }
    } scope{*this, std::exchange(m_current, &current), g_dispatching.size()};
    // Pushed after the scope took the old size, so restoring that size drops this entry and
    // anything above it.
    g_dispatching.push_back(this);
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        // The low word is the command id and the high word the notification code: 0x04000001 is id
        // 1 with code 0x0400. Default processing runs only if neither the window nor the
        // application takes the command.
        if (!OnCmdMsg(LOWORD(wParam), HIWORD(wParam))) result = DefWindowProc(message, wParam, lParam);
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message)) {
        result = entry->pfn(this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    return result;
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code)
{
    if (CCmdTarget::OnCmdMsg(id, code)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}

// Replays the message with its original parameters, so values a handler changed in its own
// arguments have no effect here. Outside a message it returns 0.
LRESULT CWnd::Default()
{
    return m_current ? DefWindowProc(m_current->message, m_current->wParam, m_current->lParam) : 0;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        CPaintDC dc(this);
        return 0;
    }
    case WM_ERASEBKGND: {
        CRect client;
        GetClientRect(client);
        // For this message wParam carries the CDC pointer itself, so a sender must pass a live
        // one.
        reinterpret_cast<CDC*>(wParam)->FillSolidRect(client, backend::BrushColour(*backend::DialogBrush()));
        return 1;
    }
    case WM_CTLCOLOR: return reinterpret_cast<LRESULT>(backend::DialogBrush());
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        // The low four bits are dropped before comparing: 0xF063 counts as SC_CLOSE, 0xF060.
        switch (UINT(wParam) & 0xFFF0) {
        // Sent as a message rather than destroying directly, so a WM_CLOSE handler can still
        // decide.
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MOVE:
            if (m_hWnd && m_hWnd->Kind() == WindowKind::Dialog) backend::BeginWindowMove(*m_hWnd);
            break;
        default: break;
        }
        return 0;
    case WM_SETICON: {
        if (!m_hWnd) return 0;
        // A reference, so the exchange below updates the window's own slot; any wParam other than
        // ICON_BIG selects the small icon.
        HICON& slot = wParam == ICON_BIG ? m_hWnd->bigIcon : m_hWnd->smallIcon;
        const HICON previous = std::exchange(slot, reinterpret_cast<HICON>(lParam));
        // Both icons are passed on each time, including the one that did not change.
        backend::SetWindowIcons(*m_hWnd, m_hWnd->bigIcon, m_hWnd->smallIcon);
        return reinterpret_cast<LRESULT>(previous);
    }
    default: return 0;
    }
}

// Searches from the innermost handler outward and skips controls, as well as objects whose window
// has already gone.
CWnd* CWnd::GetActiveHandler()
{
    for (auto it = g_dispatching.rbegin(); it != g_dispatching.rend(); ++it)
        if ((*it)->m_hWnd && (*it)->m_hWnd->Kind() == WindowKind::Dialog) return *it;
    return nullptr;
}

CWnd* CWnd::GetDlgItem(int id) const
{
    return m_hWnd ? FromHandle(m_hWnd->FindControl(id)) : nullptr;
}

int CWnd::GetDlgCtrlID() const
{
    return m_hWnd ? m_hWnd->Id() : 0;
}

int CWnd::SetDlgCtrlID(int id)
{
    if (!m_hWnd) return 0;
    const int previous = m_hWnd->Id();
    m_hWnd->SetId(id);
    return previous;
}

void CWnd::SetWindowText(const CString& text)
{
    if (!m_hWnd) return;
    Window& window = *m_hWnd;
    // The flag makes Notify drop what this write triggers. The former value is put back rather
    // than false, so a write nested in another does not lift the outer one's suppression.
    const bool outer = std::exchange(window.writingText, true);
    backend::SetText(window, text.View());
    window.writingText = outer;
    // The old text of a hollow static is on its dialog's drawing: without that redrawn first,
    // the new text would land on the old one. A hidden one left nothing there.
    if (window.paintedHollow && window.Parent() && IsWindowVisible()) {
        CRect beneath;
        // Screen coordinates are the common ground between control and dialog; the dialog then
        // turns them into its own client area before invalidating.
        GetWindowRect(&beneath);
        CWnd* dialog = window.Parent()->Object();
        dialog->ScreenToClient(&beneath);
        dialog->InvalidateRect(&beneath);
        Invalidate();
    }
}

void CWnd::GetWindowText(CString& text) const
{
    text = m_hWnd ? CString(backend::GetText(*m_hWnd)) : CString();
}

void CWnd::SetAccessibleName(const CString& name)
{
    if (m_hWnd) backend::SetAccessibleName(*m_hWnd, name.View());
}

void CWnd::SetAccessibleDescription(const CString& description)
{
    if (m_hWnd) backend::SetAccessibleDescription(*m_hWnd, description.View());
}

void CWnd::SetToolTip(const CString& text)
{
    if (m_hWnd) backend::SetToolTip(*m_hWnd, text.View());
}

// Returns the state before the call, not success; every command except SW_HIDE shows the window.
BOOL CWnd::ShowWindow(int command)
{
    if (!m_hWnd) return FALSE;
    const BOOL wasVisible = backend::IsShown(*m_hWnd);
    backend::SetShown(*m_hWnd, command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && backend::IsVisible(*m_hWnd);
}

BOOL CWnd::IsIconic() const
{
    return m_hWnd && backend::IsMinimized(*m_hWnd);
}

CWnd* CWnd::SetFocus()
{
    // Read before the focus moves, or the window itself would be returned.
    CWnd* previous = GetFocus();
    if (m_hWnd) backend::Focus(*m_hWnd);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(backend::FocusedWindow());
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!m_hWnd || !rect) return;
    *rect = ToRect(backend::ScreenRect(*m_hWnd));
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (m_hWnd && rect) *rect = ToRect(backend::ClientRect(*m_hWnd));
}

// Subtracts the client area's screen origin: with the origin at x = 100, a left edge of 110
// becomes 10. The size stays the same.
void CWnd::ScreenToClient(LPRECT rect) const
{
    if (!m_hWnd || !rect) return;
    int x = 0, y = 0;
    backend::ClientOrigin(*m_hWnd, x, y);
    *rect = {rect->left - x, rect->top - y, rect->right - x, rect->bottom - y};
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL)
{
    // Every repaint erases: the backend repaints what lies beneath an invalid area.
    if (!m_hWnd) return;
    const backend::PixelRect area = rect ? ToPixelRect(*rect) : backend::PixelRect{};
    // A null rectangle is handed on as null, not as the empty area built above.
    backend::Invalidate(*m_hWnd, rect ? &area : nullptr);
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
}

void CWnd::UpdateWindow()
{
    if (m_hWnd) backend::PaintNow(*m_hWnd);
}

HICON CWnd::SetIcon(HICON icon, BOOL bigIcon)
{
    return reinterpret_cast<HICON>(SendMessage(WM_SETICON, bigIcon ? ICON_BIG : ICON_SMALL, reinterpret_cast<LPARAM>(icon)));
}

HICON CWnd::GetIcon(BOOL bigIcon) const
{
    if (!m_hWnd) return nullptr;
    return bigIcon ? m_hWnd->bigIcon : m_hWnd->smallIcon;
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, void*)
{
    if (!m_hWnd) return 0;
    platform::SetWindowTimer(m_hWnd, id, elapse);
    return id;
}

UINT_PTR CWnd::SetTimerAt(UINT_PTR id, long long clockUs)
{
    if (!m_hWnd) return 0;
    platform::SetWindowTimerAt(m_hWnd, id, clockUs);
    return id;
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return m_hWnd && platform::KillWindowTimer(m_hWnd, id);
}

// Null without WS_SYSMENU. The object keeps ownership and returns the same menu on later calls;
// the pointer dies with DestroyWindow, which frees it.
CMenu* CWnd::GetSystemMenu(BOOL)
{
    if (!m_hWnd || !(m_hWnd->Style() & WS_SYSMENU)) return nullptr;
    if (!m_systemMenu) {
        m_systemMenu = std::make_unique<CMenu>(CMenu::Standard());
        m_systemMenu->m_window = m_hWnd;
        m_systemMenu->HandToWindow();
    }
    return m_systemMenu.get();
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    Window* window = m_hWnd;
    // Looks through the whole stack, not just its top: a dialog may be waiting in an outer handler
    // while one of its controls handles a nested message. It compares windows, not objects.
    const bool inOwnHandler = std::any_of(g_dispatching.begin(), g_dispatching.end(),
                                          [window](CWnd* w) { return w->m_hWnd == window; });
    if (inOwnHandler) {
        // The toolkit is still inside this window's event: it goes once that has returned.
        platform::detail::RemoveTimers(window);
        // Unbound now, so the later destruction of the window does not touch this object, which
        // may be gone by then.
        window->Detach(this);
        backend::DestroyNativeWindow(*window, true);
    } else {
        backend::DestroyNativeWindow(*window, false);
    }
    m_hWnd = nullptr;
    m_systemMenu.reset();
    return TRUE;
}

// These handlers ignore their arguments, because Default() takes the message from m_current.
// Called outside a message they do nothing and return zero or null.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

// A DataExchangeFailure ends the exchange at once and gives FALSE; fields moved before it keep
// their new values, as nothing is rolled back.
BOOL CWnd::UpdateData(BOOL saveAndValidate)
{
    if (!m_hWnd) return FALSE;
    CDataExchange dx(this, saveAndValidate);
    // What the exchange writes into the controls raises no notifications.
    const bool outer = std::exchange(m_hWnd->exchangingData, true);
    BOOL ok = TRUE;
    try {
        DoDataExchange(&dx);
    } catch (const platform::DataExchangeFailure&) {
        ok = FALSE;
    }
    // Tested again because the exchange runs derived code that may have cleared m_hWnd. Restoring
    // the former value keeps an enclosing exchange silent.
    if (m_hWnd) m_hWnd->exchangingData = outer;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}
