// The real window menu and the system's message box.
#include "framework/win32/native.h"

namespace platform::backend {

using namespace platform::win32;

void SetWindowMenu(Window& window, std::span<const MenuEntry> entries)
{
    // The system's window menu, which Windows opens itself (Alt+Space, the caption's icon, a
    // right-click on the caption), has the standard entries; the program's follow them.
    HWND hwnd = Hwnd(window);
    GetSystemMenu(hwnd, TRUE);  // back to the system's own entries
    HMENU menu = GetSystemMenu(hwnd, FALSE);
    if (!menu) return;
    for (const MenuEntry& entry : entries) {
        if (entry.separator) {
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (entry.id < 0xF000) {
            const std::u16string text(entry.text);
            AppendMenuW(menu, MF_STRING, entry.id, reinterpret_cast<const wchar_t*>(text.c_str()));
        }
    }
}

void ShowWarningBox(Window* owner, std::u16string_view title, std::u16string_view text)
{
    const std::u16string t(title), m(text);
    // The owner's last active popup, as the classic frameworks pick it: while a modal dialog
    // of the owner is up, the box belongs to (and disables) that dialog, so its keys cannot
    // end the dialog's loop under the open box.
    HWND parent = owner ? GetLastActivePopup(Hwnd(*owner)) : GetActiveWindow();
    MessageBoxW(parent, reinterpret_cast<const wchar_t*>(m.c_str()),
                reinterpret_cast<const wchar_t*>(t.c_str()), MB_OK | MB_ICONEXCLAMATION);
}

bool AskYesNo(Window* owner, std::u16string_view title, std::u16string_view text)
{
    const std::u16string t(title), m(text);
    HWND parent = owner ? GetLastActivePopup(Hwnd(*owner)) : GetActiveWindow();
    return MessageBoxW(parent, reinterpret_cast<const wchar_t*>(m.c_str()), reinterpret_cast<const wchar_t*>(t.c_str()),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

}  // namespace platform::backend
