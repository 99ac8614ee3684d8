// Reads a running program's window from outside, as another Windows program would: prints
// the title of the first top-level window whose title starts with the given text, then the
// text of each control id asked for, one a line, in UTF-8.
// Usage: window_probe <title start> [control id...]; exit status 1 when there is no such window.
//        window_probe --menu-open: exit status 0 when a popup menu (the system menu) is shown.
//        window_probe --places <title start> [control id...]: the client area's screen origin and
//        size ("client X Y W H"), then each control's rectangle in client pixels ("ID L T R B").
//        window_probe --pictures <title start>: the screen rectangle of each picture control
//        (a static showing a bitmap) in the window, at any depth, one "L T R B" a line.
// The probe is DPI aware itself, so it reads the real pixels of a scaled window.
#ifndef UNICODE
#define UNICODE
#endif
#include "find_window.h"

#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

void PrintLine(const wchar_t* text)
{
    char utf8[1024] = {};
    WideCharToMultiByte(CP_UTF8, 0, text, -1, utf8, sizeof(utf8), nullptr, nullptr);
    std::string line = std::string(utf8) + "\n";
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
