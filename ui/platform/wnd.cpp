/*
 * Gives Windows-style window objects a Qt widget to work on. A message enters through WindowProc,
 * which notes it in m_current and on the g_dispatching stack, tries the message map and then falls
 * back to DefWindowProc; a handler that calls Default() reaches the same fallback with the
 * message's original parameters. m_hWnd links the object to its window and is null after
 * DestroyWindow, so methods that work on the widget test it first and otherwise return a neutral
 * value. DestroyWindow reads g_dispatching to learn whether the window is still handling a message
 * and its widget must be deleted later.
 */
#include "ui/platform/wnd.h"

#include "ui/platform/detail/controls.h"
#include "ui/platform/detail/dialog_widget.h"
#include "ui/platform/detail/drawing.h"
#include "ui/platform/detail/qt_text.h"
#include "ui/platform/detail/window.h"
#include "ui/platform/data_exchange.h"
#include "ui/platform/gdi.h"
#include "ui/platform/menu.h"
#include "ui/platform/timer_service.h"
#include "ui/platform/winapp.h"

#include <QApplication>
#include <QLineEdit>

#include <algorithm>
#include <vector>

using platform::detail::DialogWidget;
using platform::detail::Window;
using platform::detail::WindowKind;

namespace {

// Windows handling a message right now, innermost last.
std::vector<CWnd*> g_dispatching;

RECT ToRect(const QRect& r)
{
    // RECT's right and bottom lie one past the last pixel, while QRect::right() is the last pixel
    // itself: left 10 and width 5 give 15 here, where r.right() would give 14.
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

QRect ToQRect(const RECT& r)
{
    // QRect takes a size, not a far corner: {10, 20, 15, 50} becomes 5 wide and 30 high.
    return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

}  // namespace

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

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
    const CurrentMessage current{message, wParam, lParam};
    // m_current points at a local of this call. A handler may send another message to the same
    // window, so the outer pointer is put back at the end and the outer handler's Default() still
    // sees its own message.
    const CurrentMessage* outer = std::exchange(m_current, &current);
    g_dispatching.push_back(this);
    LRESULT result = 0;
    // A command packs the control's id in the low word and the notification code in the high word:
    // 0x00010064 is id 100 with code 1. A handled command returns 0.
    if (message == WM_COMMAND) {
        if (!OnCmdMsg(LOWORD(wParam), HIWORD(wParam))) result = DefWindowProc(message, wParam, lParam);
    } else if (const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message)) {
        result = entry->pfn(this, wParam, lParam);
    } else {
        result = DefWindowProc(message, wParam, lParam);
    }
    g_dispatching.pop_back();
    m_current = outer;
    return result;
}

BOOL CWnd::OnCmdMsg(UINT id, UINT code)
{
    // The window's own map comes first, so the application handles just the commands its window
    // leaves.
    if (CCmdTarget::OnCmdMsg(id, code)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(id, code);
}

LRESULT CWnd::Default()
{
    // Uses the parameters as they were sent, not a handler's changed copies. Outside a message
    // there is nothing to pass on and the result is 0.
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
        // wParam carries the CDC pointer and must not be null here. The fill uses the brush that
        // WM_CTLCOLOR returns below, so controls match the background behind them.
        reinterpret_cast<CDC*>(wParam)->FillSolidRect(client, platform::detail::ToColorRef(platform::detail::DialogBrush()->color));
        return 1;
    }
    case WM_CTLCOLOR: return reinterpret_cast<LRESULT>(platform::detail::DialogBrush());
    case WM_CLOSE: DestroyWindow(); return 0;
    case WM_SYSCOMMAND:
        // The low four bits of a system command belong to the system and are masked off: 0xF063
        // becomes 0xF060, SC_CLOSE. Closing goes through WM_CLOSE, so a window's OnClose can still
        // step in.
        switch (UINT(wParam) & 0xFFF0) {
        case SC_CLOSE: SendMessage(WM_CLOSE); break;
        case SC_MOVE:
            // lParam holds the pointer's place when the entry was chosen with the mouse, 0 from the keyboard.
            if (auto* dialog = DialogWidget::Of(m_hWnd)) dialog->BeginMove(lParam != 0);
            break;
        default: break;
        }
        return 0;
    case WM_SETICON: {
        if (!m_hWnd) return 0;
        HICON& slot = wParam == ICON_BIG ? m_hWnd->bigIcon : m_hWnd->smallIcon;
        const HICON previous = std::exchange(slot, reinterpret_cast<HICON>(lParam));
        // Both slots are merged into one QIcon, from which Qt picks a fitting size. Rebuilding it
        // from the slots lets a replaced or cleared icon drop out while the other stays.
        QIcon icon;
        for (HICON h : {m_hWnd->bigIcon, m_hWnd->smallIcon})
            if (h)
                for (const QSize& size : h->icon.availableSizes()) icon.addPixmap(h->icon.pixmap(size));
        m_hWnd->Widget().setWindowIcon(icon);
        return reinterpret_cast<LRESULT>(previous);
    }
    default: return 0;
    }
}

CWnd* CWnd::GetActiveHandler()
{
    // Searches from the innermost message outwards, passing over controls and objects whose window
    // is already gone.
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

CWnd* CWnd::GetParent() const
{
    return m_hWnd ? FromHandle(m_hWnd->Parent()) : nullptr;
}

void CWnd::SetWindowText(const CString& text)
{
    if (m_hWnd) platform::detail::SetControlText(*m_hWnd, platform::detail::ToQString(text));
}

void CWnd::GetWindowText(CString& text) const
{
    text = m_hWnd ? platform::detail::ToCString(platform::detail::ControlText(*m_hWnd)) : CString();
}

BOOL CWnd::ShowWindow(int command)
{
    if (!m_hWnd) return FALSE;
    // isHidden() tells the widget's own state; isVisible() would also be false while a parent is
    // hidden.
    const BOOL wasVisible = !m_hWnd->Widget().isHidden();
    m_hWnd->Widget().setVisible(command != SW_HIDE);
    return wasVisible;
}

BOOL CWnd::IsWindowVisible() const
{
    return m_hWnd && m_hWnd->Widget().isVisible();
}

BOOL CWnd::IsIconic() const
{
    return m_hWnd && m_hWnd->Widget().isMinimized();
}

CWnd* CWnd::SetFocus()
{
    CWnd* previous = GetFocus();
    if (m_hWnd) m_hWnd->Widget().setFocus(Qt::OtherFocusReason);
    return previous;
}

CWnd* CWnd::GetFocus()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? FromHandle(Window::Of(focus)) : nullptr;
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    if (!m_hWnd || !rect) return;
    // A top-level window's rectangle includes its frame. A child's geometry is relative to its
    // parent, so its corner is mapped to the screen instead.
    const QWidget& w = m_hWnd->Widget();
    *rect = ToRect(w.isWindow() ? w.frameGeometry() : QRect(w.mapToGlobal(QPoint(0, 0)), w.size()));
}

void CWnd::GetClientRect(LPRECT rect) const
{
    if (m_hWnd && rect) *rect = ToRect(m_hWnd->Widget().rect());
}

void CWnd::ScreenToClient(LPRECT rect) const
{
    if (!m_hWnd || !rect) return;
    // The screen's origin seen from the client area is the negated client position: with the
    // client corner at (100, 50) the offset is (-100, -50), and a left edge of 120 becomes 20.
    const QPoint offset = m_hWnd->Widget().mapFromGlobal(QPoint(0, 0));
    *rect = ToRect(ToQRect(*rect).translated(offset));
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL)
{
    // Qt always repaints what lies beneath an invalid area, so every repaint erases.
    if (!m_hWnd) return;
    if (rect) m_hWnd->Widget().update(ToQRect(*rect));
    else m_hWnd->Widget().update();
}

void CWnd::Invalidate(BOOL erase)
{
    InvalidateRect(nullptr, erase);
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

BOOL CWnd::KillTimer(UINT_PTR id)
{
    return m_hWnd && platform::KillWindowTimer(m_hWnd, id);
}

CMenu* CWnd::GetSystemMenu(BOOL revert)
{
    // Reverting deletes the menu this object owns, so pointers returned earlier become invalid;
    // the next plain call builds a fresh standard menu.
    if (revert) {
        m_systemMenu.reset();
        return nullptr;
    }
    if (!m_hWnd || !(m_hWnd->Style() & WS_SYSMENU)) return nullptr;
    if (!m_systemMenu) m_systemMenu = std::make_unique<CMenu>(CMenu::Standard());
    return m_systemMenu.get();
}

BOOL CWnd::DestroyWindow()
{
    if (!m_hWnd) return FALSE;
    Window* window = m_hWnd;
    QWidget& widget = window->Widget();
    // Compares windows rather than objects, and looks through the whole stack, since the handler
    // may be an outer one that sent the current message.
    const bool inOwnHandler = std::any_of(g_dispatching.begin(), g_dispatching.end(),
                                          [window](CWnd* w) { return w->m_hWnd == window; });
    if (inOwnHandler) {
        // Qt is still inside this widget's event: it goes once that has returned.
        platform::detail::RemoveTimers(window);
        // The widget outlives this call, so its tie to this object is cut now and not left to the
        // later deletion.
        window->Detach(this);
        if (auto* dialog = DialogWidget::Of(window)) dialog->Destroy(DialogWidget::Later);
        else widget.deleteLater();
    } else if (auto* dialog = DialogWidget::Of(window)) {
        dialog->Destroy();
    } else {
        delete &widget;
    }
    m_hWnd = nullptr;
    m_systemMenu.reset();
    return TRUE;
}

// These defaults ignore their arguments, because Default() takes the message from m_current;
// called outside a message they do nothing.
void CWnd::OnTimer(UINT_PTR) { Default(); }
void CWnd::OnPaint() { Default(); }
void CWnd::OnClose() { Default(); }
BOOL CWnd::OnEraseBkgnd(CDC*) { return BOOL(Default()); }
HBRUSH CWnd::OnCtlColor(CDC*, CWnd*, UINT) { return reinterpret_cast<HBRUSH>(Default()); }
void CWnd::OnSysCommand(UINT, LPARAM) { Default(); }
HCURSOR CWnd::OnQueryDragIcon() { return reinterpret_cast<HCURSOR>(Default()); }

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
    // The exchange may have run code that destroyed the window, hence the second test. Restoring
    // the outer value, not false, keeps notifications off for an enclosing exchange.
    if (m_hWnd) m_hWnd->exchangingData = outer;
    return ok;
}

void CWnd::DoDataExchange(CDataExchange*) {}

void CEdit::SetSel(int start, int end)
{
    if (m_hWnd) platform::detail::SelectText(*m_hWnd, start, end);
}
