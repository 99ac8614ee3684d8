/*
 * Keeps the links between a window, the CWnd bound to it, the dialog that owns it and the controls
 * it holds. Send hands a message to the bound object or a temporary one, and Notify turns a
 * control's event into a WM_COMMAND for its dialog. The links are raw pointers kept on both sides,
 * so a window that goes clears them at its partners.
 */
#include "framework/window.h"

#include "framework/dispatch.h"

#include "framework/timer_service.h"
#include "framework/wnd.h"

#include <algorithm>

namespace platform::detail {
Window::Window(void* native, WindowKind kind, int id, std::uint32_t style)
    : m_native(native), m_kind(kind), m_id(id), m_style(style)
{
}

Window::~Window()
{
    RemoveTimers(this);
    if (m_parent) std::erase(m_parent->m_controls, this);
    for (Window* control : m_controls) control->m_parent = nullptr;
    if (m_attached) m_attached->m_hWnd = nullptr;
    // Cleared before the member is freed, or ~CWnd would call back into this half-destroyed
    // window.
    if (m_temporary) m_temporary->m_hWnd = nullptr;
}

// An attached object wins over a temporary one made earlier, which still lives as long as the
// window.
CWnd* Window::Object()
{
    if (m_attached) return m_attached;
    if (!m_temporary) {
        m_temporary = std::make_unique<CWnd>();
        m_temporary->m_hWnd = this;
    }
    return m_temporary.get();
}

void Window::Attach(CWnd* wnd)
{
    // One object, one window: both sides let go of their previous partners.
    if (wnd->m_hWnd && wnd->m_hWnd != this) wnd->m_hWnd->Detach(wnd);
    if (m_attached && m_attached != wnd) m_attached->m_hWnd = nullptr;
    m_attached = wnd;
    wnd->m_hWnd = this;
}

void Window::Detach(CWnd* wnd)
{
    if (m_attached != wnd) return;
    m_attached = nullptr;
    wnd->m_hWnd = nullptr;
}

void Window::AddControl(Window* control)
{
    control->m_parent = this;
    m_controls.push_back(control);
}

Window* Window::FindControl(int id) const
{
    // With duplicate ids the control added first is found.
    const auto it = std::find_if(m_controls.begin(), m_controls.end(), [id](Window* c) { return c->Id() == id; });
    return it == m_controls.end() ? nullptr : *it;
}

LRESULT Send(Window* window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return window ? window->Object()->SendMessage(message, wParam, lParam) : 0;
}

void Notify(Window& control, WORD code)
{
    Window* dialog = control.Parent();
    // Whatever the backend reports, text the program writes raises nothing: else writing a
    // field would look like the user's edit.
    if (!dialog || dialog->exchangingData || control.writingText) return;
    // Id 1 with EN_UPDATE (0x0400) makes wParam 0x04000001.
    Send(dialog, WM_COMMAND, MAKEWPARAM(WORD(control.Id()), code), reinterpret_cast<LPARAM>(&control));
}

}  // namespace platform::detail
