// Start-up and the outer message loop; the executable's name and its string resources.
#include "framework/win32/native.h"

#include <commctrl.h>
#include <objbase.h>

namespace platform::win32 {

HINSTANCE Module()
{
    return GetModuleHandleW(nullptr);
}

}  // namespace platform::win32

namespace platform::backend {

using namespace platform::win32;

void RunEventLoop(int, char**, const std::function<bool()>& start)
{
    // The dialog manager's controls come from the common controls the manifest names.
    INITCOMMONCONTROLSEX controls{sizeof(INITCOMMONCONTROLSEX), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    BecomeDpiAware();
    // A screen reader's requests reach the windows' accessible objects through COM.
    const bool com = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (start()) {
        MSG msg;
        while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
    }
    if (com) CoUninitialize();
}

std::u16string ExecutableBaseName()
{
    std::u16string path(MAX_PATH, u'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, reinterpret_cast<wchar_t*>(path.data()), DWORD(path.size()));
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    std::u16string name = path.substr(path.find_last_of(u"\\/") + 1);
    if (const auto dot = name.find_last_of(u'.'); dot != std::u16string::npos && dot > 0) name.resize(dot);
    return name;
}

std::optional<std::u16string> LoadResourceString(unsigned id)
{
    const wchar_t* text = nullptr;
    // A length of 0 asks for the resource's own, unterminated text.
    const int length = LoadStringW(Module(), id, reinterpret_cast<wchar_t*>(&text), 0);
    if (length <= 0 || !text) return std::nullopt;
    return std::u16string(reinterpret_cast<const char16_t*>(text), std::size_t(length));
}

}  // namespace platform::backend
