// The probes' way to the program under test: the first shown top-level window whose title
// starts with the given text.
#pragma once

#ifndef UNICODE
#define UNICODE
#endif
#include <windows.h>

#include <cwchar>

inline HWND FindShownWindow(const wchar_t* titleStart)
{
    struct Search {
        const wchar_t* titleStart;
        HWND found = nullptr;
    } search{titleStart};
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lParam);
            wchar_t title[256] = {};
            GetWindowTextW(window, title, 256);
            if (IsWindowVisible(window) && std::wcsncmp(title, s->titleStart, std::wcslen(s->titleStart)) == 0) {
                s->found = window;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}
