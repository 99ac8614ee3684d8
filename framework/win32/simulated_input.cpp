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
    SendMessageW(GetParent(hwnd), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(hwnd), CBN_SELCHANGE), LPARAM(hwnd));
}

bool HasKeyboardFocus(const detail::Window& control)
{
    return GetFocus() == Hwnd(control);
}

}  // namespace platform::win32
