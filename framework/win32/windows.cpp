// The seam's window calls, each over the system call it names.
#include "framework/win32/native.h"

#include <algorithm>

namespace platform::backend {

using namespace platform::win32;

namespace {
PixelRect ToPixelRect(const RECT& r)
{
    return {int(r.left), int(r.top), int(r.right), int(r.bottom)};
}
}  // namespace

void FocusFirstTabStop(Window& dialog)
{
    for (Window* control : ControlsOf(dialog)) {
        HWND hwnd = Hwnd(*control);
        if (HasTabStop(*control) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd)) {
            // The dialog manager's own focus change: an edit gets its whole text selected.
            SendMessageW(Hwnd(dialog), WM_NEXTDLGCTL, WPARAM(hwnd), TRUE);
            return;
        }
    }
}

void PlaceCentred(Window& dialog, Window* owner)
{
    HWND hwnd = Hwnd(dialog);
    RECT area{};
    HWND over = owner ? Hwnd(*owner) : nullptr;
    if (over && IsWindowVisible(over) && !IsIconic(over)) GetWindowRect(over, &area);
    else SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT frame;
    GetWindowRect(hwnd, &frame);
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    const int x = area.left + (area.right - area.left - width) / 2;
    const int y = area.top + (area.bottom - area.top - height) / 2;
    SetWindowPos(hwnd, nullptr, std::max(0, x), std::max(0, y), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

std::u16string GetText(const Window& window)
{
    HWND hwnd = Hwnd(window);
    std::u16string text(std::size_t(GetWindowTextLengthW(hwnd)) + 1, u'\0');
    const int length = GetWindowTextW(hwnd, reinterpret_cast<wchar_t*>(text.data()), int(text.size()));
    text.resize(std::size_t(std::max(0, length)));
    return text;
}

void SetText(Window& window, std::u16string_view text)
{
    const std::u16string terminated(text);
    const std::u16string before = GetText(window);
    SetWindowTextW(Hwnd(window), reinterpret_cast<const wchar_t*>(terminated.c_str()));
    AnnounceTextChange(Hwnd(window), before, text);
}

void SetShown(Window& window, bool shown)
{
    HWND hwnd = Hwnd(window);
    // A modal dialog gives its owner back before it hides, so the owner is activated.
    if (!shown) {
        if (ModalLoop* loop = ModalLoopOf(hwnd); loop && loop->disabledOwner) {
            EnableWindow(std::exchange(loop->disabledOwner, nullptr), TRUE);
        }
    }
    ShowWindow(hwnd, shown ? SW_SHOWNORMAL : SW_HIDE);
}

bool IsShown(const Window& window)
{
    return (GetWindowLongW(Hwnd(window), GWL_STYLE) & WS_VISIBLE) != 0;
}

bool IsVisible(const Window& window)
{
    return IsWindowVisible(Hwnd(window)) != FALSE;
}

bool IsMinimized(const Window& window)
{
    return IsIconic(Hwnd(window)) != FALSE;
}

void Focus(Window& window)
{
    const HWND hwnd = Hwnd(window);
    if (!IsDialog(window)) {
        SetFocus(hwnd);
        return;
    }
    // The dialog manager would hand a dialog's focus on to its last control.
    SetPropW(hwnd, kOwnFocusProperty, HANDLE(1));
    SetFocus(hwnd);
    RemovePropW(hwnd, kOwnFocusProperty);
}

Window* FocusedWindow()
{
    return WindowOf(GetFocus());
}

PixelRect ScreenRect(const Window& window)
{
    RECT r{};
    GetWindowRect(Hwnd(window), &r);
    return ToPixelRect(r);
}

PixelRect ClientRect(const Window& window)
{
    RECT r{};
    GetClientRect(Hwnd(window), &r);
    return ToPixelRect(r);
}

void ClientOrigin(const Window& window, int& x, int& y)
{
    POINT origin{0, 0};
    ClientToScreen(Hwnd(window), &origin);
    x = origin.x;
    y = origin.y;
}

void Invalidate(Window& window, const PixelRect* area)
{
    if (!area) {
        InvalidateRect(Hwnd(window), nullptr, TRUE);
        return;
    }
    const RECT r{area->left, area->top, area->right, area->bottom};
    InvalidateRect(Hwnd(window), &r, TRUE);
}

void PaintNow(Window& window)
{
    // A control's dialog first: its paint covers whatever lies beneath the control (the
    // dialog does not clip its children), so after the control's own it would wipe it.
    if (!IsDialog(window)) UpdateWindow(GetParent(Hwnd(window)));
    UpdateWindow(Hwnd(window));
}

bool TemplatePlace(const Window& dialog, int controlId, PixelRect& place)
{
    RECT r;
    if (!DesignPlace(Hwnd(dialog), controlId, r)) return false;
    place = {r.left, r.top, r.right, r.bottom};
    return true;
}

void SetWindowIcons(Window& window, const IconData* big, const IconData* smallIcon)
{
    // Each at the size the window's scale asks for, and again after a change of scale.
    HWND hwnd = Hwnd(window);
    const int dpi = DpiOf(hwnd);
    SendMessageW(hwnd, WM_SETICON, ICON_BIG, LPARAM(big ? IconAtSize(*big, MetricForDpi(SM_CXICON, dpi)) : nullptr));
    SendMessageW(hwnd, WM_SETICON, ICON_SMALL,
                 LPARAM(smallIcon ? IconAtSize(*smallIcon, MetricForDpi(SM_CXSMICON, dpi)) : nullptr));
    KeepWindowIcons(hwnd, big, smallIcon);
}

void SelectText(Window& edit, int start, int end)
{
    SendMessageW(Hwnd(edit), EM_SETSEL, WPARAM(start), LPARAM(end));
}

}  // namespace platform::backend
