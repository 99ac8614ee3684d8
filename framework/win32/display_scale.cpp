// The display's scale: the process is per-monitor aware, each dialog keeps its template's
// places as SimSun's metrics give them (whatever face stands in for it), scaled from 96 dpi
// to its monitor's, and follows a move to a monitor of another scale. The calls newer
// systems added are looked up at run time, so one executable runs from Windows 7 on and
// under Wine, which lacks some of them.
#include "framework/win32/native.h"

#include <shellscalingapi.h>

#include <algorithm>
#include <map>

namespace platform::win32 {
namespace {

// GCC warns on a cast between unrelated function types, but not through void(*)().
template <typename Function>
Function* SystemCall(const wchar_t* module, const char* name)
{
    HMODULE handle = GetModuleHandleW(module);
    if (!handle) handle = LoadLibraryW(module);
    if (!handle) return nullptr;
    return reinterpret_cast<Function*>(reinterpret_cast<void (*)()>(GetProcAddress(handle, name)));
}

struct Calls {
    decltype(::SetProcessDpiAwarenessContext)* setProcessContext =
        SystemCall<decltype(::SetProcessDpiAwarenessContext)>(L"user32.dll", "SetProcessDpiAwarenessContext");
    decltype(::SetProcessDPIAware)* setProcessAware =
        SystemCall<decltype(::SetProcessDPIAware)>(L"user32.dll", "SetProcessDPIAware");
    decltype(::GetDpiForWindow)* dpiForWindow = SystemCall<decltype(::GetDpiForWindow)>(L"user32.dll", "GetDpiForWindow");
    // Windows 8.1's per-monitor scale, before windows had one of their own.
    decltype(::GetDpiForMonitor)* dpiForMonitor = SystemCall<decltype(::GetDpiForMonitor)>(L"shcore.dll", "GetDpiForMonitor");
    decltype(::GetSystemMetricsForDpi)* metricsForDpi =
        SystemCall<decltype(::GetSystemMetricsForDpi)>(L"user32.dll", "GetSystemMetricsForDpi");
    decltype(::AdjustWindowRectExForDpi)* adjustForDpi =
        SystemCall<decltype(::AdjustWindowRectExForDpi)>(L"user32.dll", "AdjustWindowRectExForDpi");
    decltype(::SetDialogDpiChangeBehavior)* dialogChange =
        SystemCall<decltype(::SetDialogDpiChangeBehavior)>(L"user32.dll", "SetDialogDpiChangeBehavior");
    decltype(::SetDialogControlDpiChangeBehavior)* controlChange =
        SystemCall<decltype(::SetDialogControlDpiChangeBehavior)>(L"user32.dll", "SetDialogControlDpiChangeBehavior");
};

const Calls& System()
{
    static const Calls calls;
    return calls;
}

int SystemDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen) ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : kDesignDpi;
}

// What a dialog keeps to lay itself out again at another scale.
struct ScaledDialog {
    DesignLayout layout;
    int dpi = kDesignDpi;
    HFONT font = nullptr;  // the dialog face at `dpi`, set on every control
    const IconData* bigIcon = nullptr;
    const IconData* smallIcon = nullptr;
    POINT least{};  // a resizable dialog's frame at its template's size, at `dpi`
};

std::map<HWND, ScaledDialog> g_dialogs;

constexpr int kDesignIconSize = 32;

HFONT DialogFont(const DesignLayout& layout, int dpi)
{
    if (layout.face.empty()) return nullptr;
    LOGFONTW lf{};
    lf.lfHeight = -MulDiv(layout.pointSize, dpi, 72);
    lf.lfWeight = layout.weight;
    lf.lfItalic = layout.italic ? TRUE : FALSE;
    lf.lfCharSet = BYTE(layout.charset);
    const std::size_t n = std::min(layout.face.size(), std::size_t(LF_FACESIZE - 1));
    std::copy_n(layout.face.begin(), n, lf.lfFaceName);
    return CreateFontIndirectW(&lf);
}

RECT ScaledRect(const DesignRect& r, int dpi)
{
    return {ScaleToDpi(r.left, dpi), ScaleToDpi(r.top, dpi), ScaleToDpi(r.right, dpi), ScaleToDpi(r.bottom, dpi)};
}

// Where a control of the template goes at `dpi`. An icon control is as large as its icon,
// whatever the template says, as the dialog manager makes it: the design's 32 pixels.
RECT ControlPlace(const DesignControl& control, int dpi)
{
    RECT r = ScaledRect(control.rect, dpi);
    if (control.iconId) {
        const int size = ScaleToDpi(kDesignIconSize, dpi);
        r.right = r.left + size;
        r.bottom = r.top + size;
    }
    return r;
}

// Every control at its place and in the dialog face for `dpi`; the window's frame round the
// designed client area, or the system's suggested rectangle after a change of monitor.
void LayOut(HWND dialog, ScaledDialog& state, int dpi, const RECT* suggested)
{
    state.dpi = dpi;  // what anything drawn meanwhile is drawn at
    HFONT font = DialogFont(state.layout, dpi);
    if (suggested) {
        SetWindowPos(dialog, nullptr, suggested->left, suggested->top, suggested->right - suggested->left,
                     suggested->bottom - suggested->top, SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        RECT frame = ScaledRect({0, 0, state.layout.width, state.layout.height}, dpi);
        const DWORD style = DWORD(GetWindowLongW(dialog, GWL_STYLE));
        const DWORD exStyle = DWORD(GetWindowLongW(dialog, GWL_EXSTYLE));
        if (System().adjustForDpi) System().adjustForDpi(&frame, style, FALSE, exStyle, UINT(dpi));
        else AdjustWindowRectEx(&frame, style, FALSE, exStyle);
        SetWindowPos(dialog, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (GetWindowLongW(dialog, GWL_STYLE) & WS_THICKFRAME) {
        RECT least = ScaledRect({0, 0, state.layout.width, state.layout.height}, dpi);
        const DWORD style = DWORD(GetWindowLongW(dialog, GWL_STYLE));
        const DWORD exStyle = DWORD(GetWindowLongW(dialog, GWL_EXSTYLE));
        if (System().adjustForDpi) System().adjustForDpi(&least, style, FALSE, exStyle, UINT(dpi));
        else AdjustWindowRectEx(&least, style, FALSE, exStyle);
        state.least = POINT{least.right - least.left, least.bottom - least.top};
    }
    // Child order is template order.
    std::size_t i = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && i < state.layout.controls.size();
         child = GetWindow(child, GW_HWNDNEXT), ++i) {
        const DesignControl& control = state.layout.controls[i];
        const RECT r = ControlPlace(control, dpi);
        if (control.iconId) {
            if (const IconData* icon = backend::LoadIcon(control.iconId))
                SendMessageW(child, STM_SETICON, WPARAM(IconAtSize(*icon, r.right - r.left)), 0);
        }
        if (font) SendMessageW(child, WM_SETFONT, WPARAM(font), FALSE);
        SetWindowPos(child, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (state.font) DeleteObject(state.font);
    state.font = font;
    if (state.bigIcon || state.smallIcon) {
        const auto sized = [dpi](const IconData* icon, int metric) {
            return LPARAM(icon ? IconAtSize(*icon, MetricForDpi(metric, dpi)) : nullptr);
        };
        SendMessageW(dialog, WM_SETICON, ICON_BIG, sized(state.bigIcon, SM_CXICON));
        SendMessageW(dialog, WM_SETICON, ICON_SMALL, sized(state.smallIcon, SM_CXSMICON));
    }
    // A resizable window lays its controls out for its size: again, over the template's places.
    if (state.least.x) {
        RECT client;
        GetClientRect(dialog, &client);
        SendMessageW(dialog, WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    }
    InvalidateRect(dialog, nullptr, TRUE);
}

}  // namespace

void BecomeDpiAware()
{
    // The manifest asks for per-monitor v2; a system that does not read it gets the nearest
    // it has. A call after the manifest's fails and changes nothing.
    if (System().setProcessContext) {
        if (System().setProcessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2)) return;
        if (GetLastError() == ERROR_ACCESS_DENIED) return;
        if (System().setProcessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE)) return;
    }
    if (System().setProcessAware) System().setProcessAware();
}

int DpiOf(HWND hwnd)
{
    // A dialog draws at the scale it was last laid out for.
    if (const auto found = g_dialogs.find(hwnd); found != g_dialogs.end()) return found->second.dpi;
    if (hwnd && System().dpiForWindow) {
        if (const UINT dpi = System().dpiForWindow(hwnd)) return int(dpi);
    } else if (hwnd && System().dpiForMonitor) {
        UINT x = 0, y = 0;
        HMONITOR monitor = MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST);
        if (SUCCEEDED(System().dpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &x, &y)) && y) return int(y);
    }
    return SystemDpi();
}

int ScaleToDpi(int designPixels, int dpi)
{
    return MulDiv(designPixels, dpi, kDesignDpi);
}

int MetricForDpi(int index, int dpi)
{
    if (System().metricsForDpi) return System().metricsForDpi(index, UINT(dpi));
    // The system's metrics are at the system's scale.
    return MulDiv(GetSystemMetrics(index), dpi, SystemDpi());
}

void ScaleDialog(HWND dialog, DesignLayout layout)
{
    // The system would lay the dialog out again from the face's own metrics on a change of
    // monitor; the designed places are ours to keep.
    if (System().dialogChange) System().dialogChange(dialog, DDC_DISABLE_ALL, DDC_DISABLE_ALL);
    if (System().controlChange) {
        const auto ours = DIALOG_CONTROL_DPI_CHANGE_BEHAVIORS(DCDC_DISABLE_FONT_UPDATE | DCDC_DISABLE_RELAYOUT);
        for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            System().controlChange(child, ours, ours);
    }
    const int dpi = DpiOf(dialog);
    ScaledDialog& state = g_dialogs[dialog];
    state.layout = std::move(layout);
    LayOut(dialog, state, dpi, nullptr);
}

void DpiChanged(HWND dialog, int dpi, const RECT& suggested)
{
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end()) return;
    LayOut(dialog, found->second, dpi, &suggested);
}

void KeepWindowIcons(HWND dialog, const IconData* big, const IconData* smallIcon)
{
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end()) return;
    found->second.bigIcon = big;
    found->second.smallIcon = smallIcon;
}

bool DesignPlace(HWND dialog, int id, RECT& place)
{
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end()) return false;
    const ScaledDialog& state = found->second;
    if (id == 0) {
        place = ScaledRect({0, 0, state.layout.width, state.layout.height}, state.dpi);
        return true;
    }
    // Child order is template order.
    std::size_t i = 0;
    for (HWND child = GetWindow(dialog, GW_CHILD); child && i < state.layout.controls.size();
         child = GetWindow(child, GW_HWNDNEXT), ++i) {
        if (GetDlgCtrlID(child) != id) continue;
        place = ControlPlace(state.layout.controls[i], state.dpi);
        return true;
    }
    return false;
}

bool LeastTrackSize(HWND dialog, POINT& least)
{
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end() || !found->second.least.x) return false;
    least = found->second.least;
    return true;
}

void ForgetDialog(HWND dialog)
{
    const auto found = g_dialogs.find(dialog);
    if (found == g_dialogs.end()) return;
    if (found->second.font) DeleteObject(found->second.font);
    g_dialogs.erase(found);
}

}  // namespace platform::win32
