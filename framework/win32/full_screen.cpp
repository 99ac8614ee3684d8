// A control's place, a dialog over the whole screen and the dots per inch of its pixels, for
// the Win32 backend.
#include "framework/win32/native.h"

#include <map>

namespace platform::backend {

using namespace platform::win32;

namespace {
// What a dialog had before it went full screen, to go back to.
struct Normal {
    LONG style;
    LONG exStyle;
    RECT place;
};
std::map<HWND, Normal> g_normal;

constexpr LONG kFrameStyles = WS_CAPTION | WS_THICKFRAME | WS_BORDER | WS_DLGFRAME | DS_MODALFRAME;
constexpr LONG kFrameExStyles = WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE;
}  // namespace

void PlaceWindow(Window& window, const PixelRect& rect)
{
    // A combo box's height is its dropped list's, as the system means it.
    MoveWindow(Hwnd(window), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void SetFullScreen(Window& dialog, bool fullScreen)
{
    const HWND hwnd = Hwnd(dialog);
    const auto normal = g_normal.find(hwnd);
    if (fullScreen == (normal != g_normal.end())) return;
    if (fullScreen) {
        Normal n{GetWindowLongW(hwnd, GWL_STYLE), GetWindowLongW(hwnd, GWL_EXSTYLE), {}};
        GetWindowRect(hwnd, &n.place);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor);
        g_normal[hwnd] = n;
        SetWindowLongW(hwnd, GWL_STYLE, (n.style & ~kFrameStyles) | LONG(WS_POPUP));
        SetWindowLongW(hwnd, GWL_EXSTYLE, n.exStyle & ~kFrameExStyles);
        const RECT& r = monitor.rcMonitor;
        SetWindowPos(hwnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_FRAMECHANGED | SWP_SHOWWINDOW);
        return;
    }
    const Normal n = normal->second;
    g_normal.erase(normal);
    SetWindowLongW(hwnd, GWL_STYLE, n.style);
    SetWindowLongW(hwnd, GWL_EXSTYLE, n.exStyle);
    SetWindowPos(hwnd, nullptr, n.place.left, n.place.top, n.place.right - n.place.left, n.place.bottom - n.place.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
}

int WindowDpi(const Window& window)
{
    return DpiOf(Hwnd(window));
}

}  // namespace platform::backend
