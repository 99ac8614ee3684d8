/*
 * Passes a test's clicks, typing, choices and keys on to the Win32 backend's simulated input. The
 * window behind each CWnd is dereferenced, so a control must have been created before it is used
 * here.
 */
#include "tests/support/user_input.h"

#include "tests/support/win32/native_queries.h"
#include "framework/win32/simulated_input.h"
#include "framework/wnd.h"

namespace user_input {

void Click(CWnd& button)
{
    platform::win32::ClickButton(*button.m_hWnd);
}

void Type(CWnd& edit, std::u16string_view text)
{
    platform::win32::TypeInto(*edit.m_hWnd, text);
}

void Choose(CWnd& combo, int index)
{
    platform::win32::ChooseItem(*combo.m_hWnd, index);
}

void PressKey(CWnd&, unsigned virtualKey)
{
    // The window goes unused: only the key is handed on.
    platform::win32::PressKey(virtualKey);
}

void WaitForEvents()
{
    platform::win32::WaitForMessages();
}

void Settle()
{
    // SetWindowPos sends WM_SIZE before it returns: nothing waits in a queue.
}

bool HasFocus(const CWnd& control)
{
    return platform::win32::HasKeyboardFocus(*control.m_hWnd);
}

bool WholeTextSelected(const CWnd& edit)
{
    // The query itself sits with the code that includes windows.h, so only the seam's window type
    // crosses over.
    return WholeTextSelectedIn(*edit.m_hWnd);
}

}  // namespace user_input
