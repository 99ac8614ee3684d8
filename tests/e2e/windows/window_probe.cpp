// Reads a running program's window from outside, as another Windows program would: prints
// the title of the first top-level window whose title starts with the given text, then the
// text of each control id asked for, one a line, in UTF-8.
// Usage: window_probe <title start> [control id...]; exit status 1 when there is no such window.
//        window_probe --menu-open: exit status 0 when a popup menu (the system menu) is shown.
//        window_probe --places <title start> [control id...]: the client area's screen origin and
//        size ("client X Y W H"), then each control's rectangle in client pixels ("ID L T R B").
//        window_probe --pictures <title start>: the screen rectangle of each picture control
//        (a static showing a bitmap) in the window, at any depth, one "L T R B" a line.
//        window_probe --visible <title start>: "client X Y W H", then each shown child control
//        as "control ID CLASS STYLE L T R B TEXT" (style in hex, rectangle in client pixels,
//        line breaks in the text as \n), then "focus ID" and "caret L T R B" (client pixels)
//        when the window's thread has them, and "tip L T R B TEXT" for each shown tooltip
//        over the window (client pixels).
//        window_probe --away <title start> / --back <title start>: moves the shown child
//        controls out of the client area, so the window paints only its ground there, and
//        back again; moving, unlike hiding, leaves the keyboard focus where it is.
//        window_probe --repaint <title start>: the whole window invalidated, erased and
//        painted again at once, as when it is uncovered on a system without a compositor
//        (under Wine an X expose only copies the window's last picture back).
// The probe is DPI aware itself, so it reads the real pixels of a scaled window.
#ifndef UNICODE
#define UNICODE
#endif
#include "find_window.h"

#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void PrintLine(const wchar_t* text)
{
    std::string line(std::size_t(WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr)), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, line.data(), int(line.size()), nullptr, nullptr);
    line.back() = '\n';
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), line.data(), DWORD(line.size()), &written, nullptr);
}

void PrintPlaces(HWND window, int argc, wchar_t** argv)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    wchar_t line[128];
    std::swprintf(line, 128, L"client %ld %ld %ld %ld", origin.x, origin.y, client.right, client.bottom);
    PrintLine(line);
    for (int i = 0; i < argc; ++i) {
        const int id = int(std::wcstol(argv[i], nullptr, 10));
        RECT r{};
        if (HWND control = GetDlgItem(window, id)) {
            GetWindowRect(control, &r);
            MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&r), 2);
        }
        std::swprintf(line, 128, L"%d %ld %ld %ld %ld", id, r.left, r.top, r.right, r.bottom);
        PrintLine(line);
    }
}

BOOL CALLBACK PrintPicture(HWND child, LPARAM)
{
    wchar_t name[16] = {};
    GetClassNameW(child, name, 16);
    if (lstrcmpiW(name, L"Static") != 0 || (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP ||
        !IsWindowVisible(child))
        return TRUE;
    RECT r{};
    GetWindowRect(child, &r);
    wchar_t line[64];
    std::swprintf(line, 64, L"%ld %ld %ld %ld", r.left, r.top, r.right, r.bottom);
    PrintLine(line);
    return TRUE;
}

// Far enough to the right that no client area reaches it.
constexpr int kAway = 20000;
// Everything painted again, the ground too, before RedrawWindow returns.
constexpr UINT kRepaint = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW;

struct Visible {
    HWND window;
    std::wstring lines;
};

// A window's text to the end of a line, its line breaks as \n; asked with a time limit, as
// the window is another program's.
void AppendText(std::wstring& lines, HWND window)
{
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
    for (const wchar_t* c = text; *c; ++c) {
        if (*c == L'\n') lines += L"\\n";
        else if (*c != L'\r') lines += *c;
    }
    lines += L'\n';
}

BOOL CALLBACK ListVisible(HWND child, LPARAM lParam)
{
    auto* v = reinterpret_cast<Visible*>(lParam);
    if (GetParent(child) != v->window || !IsWindowVisible(child)) return TRUE;
    wchar_t name[64] = {};
    GetClassNameW(child, name, 64);
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, v->window, reinterpret_cast<POINT*>(&r), 2);
    wchar_t line[160];
    std::swprintf(line, 160, L"control %d %ls %lx %ld %ld %ld %ld ", GetDlgCtrlID(child), name,
                  static_cast<unsigned long>(GetWindowLongW(child, GWL_STYLE)), r.left, r.top, r.right, r.bottom);
    v->lines += line;
    AppendText(v->lines, child);
    return TRUE;
}

// The system's tooltips are top-level windows of their own, over whatever they point at.
BOOL CALLBACK ListTip(HWND tip, LPARAM lParam)
{
    auto* v = reinterpret_cast<Visible*>(lParam);
    wchar_t name[64] = {};
    GetClassNameW(tip, name, 64);
    RECT r{}, client{}, common{};
    GetWindowRect(tip, &r);
    GetClientRect(v->window, &client);
    MapWindowPoints(nullptr, v->window, reinterpret_cast<POINT*>(&r), 2);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0 || !IsWindowVisible(tip) || !IntersectRect(&common, &r, &client))
        return TRUE;
    wchar_t line[160];
    std::swprintf(line, 160, L"tip %ld %ld %ld %ld ", r.left, r.top, r.right, r.bottom);
    v->lines += line;
    AppendText(v->lines, tip);
    return TRUE;
}

void PrintVisible(HWND window)
{
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    wchar_t line[160];
    std::swprintf(line, 160, L"client %ld %ld %ld %ld\n", origin.x, origin.y, client.right, client.bottom);
    Visible v{window, line};
    EnumChildWindows(window, ListVisible, reinterpret_cast<LPARAM>(&v));
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    if (GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread)) {
        if (thread.hwndFocus && GetParent(thread.hwndFocus) == window) {
            std::swprintf(line, 160, L"focus %d\n", GetDlgCtrlID(thread.hwndFocus));
            v.lines += line;
        }
        if (thread.hwndCaret && (thread.hwndCaret == window || IsChild(window, thread.hwndCaret))) {
            RECT c = thread.rcCaret;
            MapWindowPoints(thread.hwndCaret, window, reinterpret_cast<POINT*>(&c), 2);
            std::swprintf(line, 160, L"caret %ld %ld %ld %ld\n", c.left, c.top, c.right, c.bottom);
            v.lines += line;
        }
    }
    EnumWindows(ListTip, reinterpret_cast<LPARAM>(&v));
    v.lines.pop_back();
    PrintLine(v.lines.c_str());
}

struct Shift {
    HWND window;
    int by;
};

BOOL CALLBACK ShiftChild(HWND child, LPARAM lParam)
{
    const auto* s = reinterpret_cast<const Shift*>(lParam);
    if (GetParent(child) != s->window) return TRUE;
    RECT r{};
    GetWindowRect(child, &r);
    MapWindowPoints(nullptr, s->window, reinterpret_cast<POINT*>(&r), 2);
    // Away: the shown ones still in the client; back: those that were sent away.
    const bool away = r.left >= kAway / 2;
    if (s->by > 0 ? (away || !IsWindowVisible(child)) : !away) return TRUE;
    SetWindowPos(child, nullptr, r.left + s->by, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

void ShiftChildren(HWND window, int by)
{
    Shift s{window, by};
    EnumChildWindows(window, ShiftChild, reinterpret_cast<LPARAM>(&s));
    RedrawWindow(window, nullptr, nullptr, kRepaint);
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    SetProcessDPIAware();
    if (argc < 2) return 2;
    if (std::wcscmp(argv[1], L"--pictures") == 0) {
        if (argc < 3) return 2;
        const HWND found = FindShownWindow(argv[2]);
        if (!found) return 1;
        EnumChildWindows(found, PrintPicture, 0);
        return 0;
    }
    for (const wchar_t* option : {L"--visible", L"--away", L"--back", L"--repaint"}) {
        if (std::wcscmp(argv[1], option) != 0) continue;
        if (argc < 3) return 2;
        const HWND found = FindShownWindow(argv[2]);
        if (!found) return 1;
        if (std::wcscmp(option, L"--visible") == 0) PrintVisible(found);
        else if (std::wcscmp(option, L"--away") == 0) ShiftChildren(found, kAway);
        else if (std::wcscmp(option, L"--back") == 0) ShiftChildren(found, -kAway);
        else RedrawWindow(found, nullptr, nullptr, kRepaint | RDW_FRAME);
        return 0;
    }
    if (std::wcscmp(argv[1], L"--places") == 0) {
        if (argc < 3) return 2;
        const HWND found = FindShownWindow(argv[2]);
        if (!found) return 1;
        PrintPlaces(found, argc - 3, argv + 3);
        return 0;
    }
    if (std::wcscmp(argv[1], L"--menu-open") == 0) {
        HWND menu = FindWindowW(L"#32768", nullptr);
        return menu && IsWindowVisible(menu) ? 0 : 1;
    }
    const HWND found = FindShownWindow(argv[1]);
    if (!found) return 1;
    wchar_t text[256] = {};
    GetWindowTextW(found, text, 256);
    PrintLine(text);
    for (int i = 2; i < argc; ++i) {
        text[0] = 0;
        GetDlgItemTextW(found, int(std::wcstol(argv[i], nullptr, 10)), text, 256);
        PrintLine(text);
    }
    return 0;
}
