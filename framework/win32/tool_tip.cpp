// A control's tip, shown by the system's tooltip control while the pointer rests on it.
#include "framework/win32/native.h"

#include <commctrl.h>

#include <string>

namespace platform::backend {

using namespace platform::win32;

namespace {
// Each dialog's one tooltip control, kept as a property of the dialog and destroyed with it.
constexpr wchar_t kTipProperty[] = L"SumflashToolTip";

HWND TipOf(HWND dialog)
{
    if (HWND tip = static_cast<HWND>(GetPropW(dialog, kTipProperty)); tip && IsWindow(tip)) return tip;
    HWND tip = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, dialog, nullptr, Module(), nullptr);
    if (!tip) return nullptr;
    // Wide tips wrap rather than run off the screen.
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 480);
    SetPropW(dialog, kTipProperty, tip);
    return tip;
}
}  // namespace

void SetToolTip(Window& window, std::u16string_view text)
{
    const HWND control = Hwnd(window);
    const HWND dialog = IsDialog(window) ? control : GetParent(control);
    const HWND tip = TipOf(dialog);
    if (!tip) return;
    std::wstring terminated(text.begin(), text.end());
    TOOLINFOW info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    info.hwnd = dialog;
    info.uId = reinterpret_cast<UINT_PTR>(control);
    info.lpszText = terminated.data();
    SendMessageW(tip, TTM_DELTOOLW, 0, reinterpret_cast<LPARAM>(&info));
    if (!text.empty()) SendMessageW(tip, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

}  // namespace platform::backend
