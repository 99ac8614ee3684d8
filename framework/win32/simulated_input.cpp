/*
 * Sends window messages straight to the controls, so a click, typing or choice has been handled by
 * the time its call returns. PressKey and WaitForMessages also drain the thread's queue, since
 * translated keys arrive there as posted messages. Focus is per thread, so these calls belong on
 * the thread that owns the windows.
 */
#include "framework/win32/simulated_input.h"

#include "framework/win32/native.h"

namespace platform::win32 {

void ClickButton(detail::Window& button)
{
    SendMessageW(Hwnd(button), BM_CLICK, 0, 0);
}

void TypeInto(detail::Window& edit, std::u16string_view text)
{
    HWND hwnd = Hwnd(edit);
    SetFocus(hwnd);
    SendMessageW(hwnd, EM_SETSEL, 0, -1);
    if (text.empty()) SendMessageW(hwnd, WM_CHAR, VK_BACK, 1);
    for (char16_t c : text) SendMessageW(hwnd, WM_CHAR, WPARAM(c), 1);
}

void ChooseItem(detail::Window& combo, int index)
{
    HWND hwnd = Hwnd(combo);
    SetFocus(hwnd);
    SendMessageW(hwnd, CB_SETCURSEL, WPARAM(index), 0);
    // CB_SETCURSEL by itself raises no CBN_SELCHANGE, so the parent is told by hand.
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE), LPARAM(hwnd));
}

void PressKey(unsigned virtualKey)
{
    const auto deliver = [](MSG msg) {
        const HWND dialog = GetAncestor(msg.hwnd, GA_ROOT);
        if (dialog && IsDialogMessageW(dialog, &msg)) return;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    };
    const HWND focus = GetFocus();
    if (!focus) return;
    deliver(MSG{focus, WM_KEYDOWN, virtualKey, 1, 0, {}});
    MSG posted;
    while (PeekMessageW(&posted, nullptr, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE)) deliver(posted);
    // Focus is read again: the key-down may have moved it, as Tab does, or left none.
    if (HWND now = GetFocus()) deliver(MSG{now, WM_KEYUP, virtualKey, 0xC0000001, 0, {}});
}

void WaitForMessages()
{
    WaitMessage();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

bool HasKeyboardFocus(const detail::Window& control)
{
    return GetFocus() == Hwnd(control);
}

}  // namespace platform::win32
