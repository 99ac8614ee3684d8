// Reads a running program's window as a screen reader on Windows would, through the
// system's accessibility layer (AccessibleObjectFromWindow, IAccessible): one line for the
// window and one for each control in child order, "id|role|name|description|value", in UTF-8;
// the window's id is "dialog", line breaks in a text read "/".
// With --events-until, it then listens to the program's name, description and value changes,
// printing "event|id|name, description or value|<name now>" for each, until it has heard the given names in order
// (each "id=name") or the time is up.
// Usage: accessibility_probe <title start> [--events-until <ms> <id>=<name>...]
// Exit status 1 when there is no such window, 3 when the time was up first.
#ifndef UNICODE
#define UNICODE
#endif
#include "find_window.h"

#include <windows.h>

#include <oleacc.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

void Print(const std::wstring& text)
{
    const std::wstring line = text + L"\n";
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(std::size_t(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.c_str(), int(line.size()), utf8.data(), size, nullptr, nullptr);
    DWORD written = 0;
    WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), utf8.data(), DWORD(utf8.size()), &written, nullptr);
}

const wchar_t* RoleName(long role)
{
    switch (role) {
    case ROLE_SYSTEM_DIALOG: return L"dialog";
    case ROLE_SYSTEM_STATICTEXT: return L"static text";
    case ROLE_SYSTEM_TEXT: return L"editable text";
    case ROLE_SYSTEM_PUSHBUTTON: return L"push button";
    case ROLE_SYSTEM_GROUPING: return L"grouping";
    case ROLE_SYSTEM_GRAPHIC: return L"graphic";
    case ROLE_SYSTEM_CLIENT: return L"client";
    case ROLE_SYSTEM_WINDOW: return L"window";
    default: return nullptr;
    }
}

// Line breaks and the field separator would break the line format.
std::wstring Flat(BSTR text)
{
    std::wstring flat = text ? std::wstring(text, SysStringLen(text)) : std::wstring();
    for (wchar_t& c : flat)
        if (c == L'\n' || c == L'\r' || c == L'|') c = L'/';
    SysFreeString(text);
    return flat;
}

std::wstring Describe(HWND window)
{
    IAccessible* accessible = nullptr;
    const HRESULT got = AccessibleObjectFromWindow(window, DWORD(OBJID_CLIENT), __uuidof(IAccessible), reinterpret_cast<void**>(&accessible));
    if (FAILED(got) || !accessible) {
        wchar_t code[16];
        swprintf(code, 16, L"%08lx", static_cast<unsigned long>(got));
        return std::wstring(L"?|") + code + L"|?|?";
    }
    VARIANT self;
    VariantInit(&self);
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    VARIANT role;
    VariantInit(&role);
    std::wstring line;
    if (SUCCEEDED(accessible->get_accRole(self, &role)) && role.vt == VT_I4) {
        const wchar_t* name = RoleName(role.lVal);
        line = name ? name : std::to_wstring(role.lVal);
    } else {
        line = L"?";
    }
    BSTR text = nullptr;
    line += L"|" + (SUCCEEDED(accessible->get_accName(self, &text)) ? Flat(text) : L"?");
    text = nullptr;
    line += L"|" + (SUCCEEDED(accessible->get_accDescription(self, &text)) ? Flat(text) : L"?");
    text = nullptr;
    line += L"|" + (SUCCEEDED(accessible->get_accValue(self, &text)) ? Flat(text) : L"?");
    accessible->Release();
    return line;
}

std::wstring IdOf(HWND window, HWND dialog)
{
    return window == dialog ? L"dialog" : std::to_wstring(GetDlgCtrlID(window));
}

HWND g_dialog = nullptr;
std::vector<std::wstring> g_awaited;  // "id|name" still to hear, in order
std::size_t g_heard = 0;

void CALLBACK Heard(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (!window || (window != g_dialog && GetParent(window) != g_dialog)) return;
    const wchar_t* kind = event == EVENT_OBJECT_NAMECHANGE          ? L"name"
                          : event == EVENT_OBJECT_DESCRIPTIONCHANGE ? L"description"
                                                                    : L"value";
    std::wstring name = L"?";
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    if (SUCCEEDED(AccessibleObjectFromEvent(window, DWORD(object), DWORD(child), &accessible, &which)) && accessible) {
        BSTR text = nullptr;
        if (SUCCEEDED(accessible->get_accName(which, &text))) name = Flat(text);
        accessible->Release();
    }
    const std::wstring id = IdOf(window, g_dialog);
    Print(L"event|" + id + L"|" + kind + L"|" + name);
    if (g_heard < g_awaited.size() && event == EVENT_OBJECT_NAMECHANGE && g_awaited[g_heard] == id + L"|" + name) ++g_heard;
}

}  // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc < 2) return 2;
    const HWND found = FindShownWindow(argv[1]);
    if (!found) return 1;
    g_dialog = found;
    CoInitialize(nullptr);
    Print(L"dialog|" + Describe(found));
    for (HWND child = GetWindow(found, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        Print(IdOf(child, found) + L"|" + Describe(child));

    int status = 0;
    if (argc >= 4 && std::wcscmp(argv[2], L"--events-until") == 0) {
        for (int i = 4; i < argc; ++i) {
            std::wstring awaited = argv[i];
            const std::size_t equals = awaited.find(L'=');
            if (equals != std::wstring::npos) awaited[equals] = L'|';
            g_awaited.push_back(awaited);
        }
        DWORD process = 0;
        GetWindowThreadProcessId(found, &process);
        HWINEVENTHOOK hook = SetWinEventHook(EVENT_OBJECT_NAMECHANGE, EVENT_OBJECT_VALUECHANGE, nullptr, Heard, process, 0,
                                             WINEVENT_OUTOFCONTEXT);
        if (!hook) return 4;
        const ULONGLONG end = GetTickCount64() + ULONGLONG(std::wcstol(argv[3], nullptr, 10));
        while (g_heard < g_awaited.size() && GetTickCount64() < end) {
            MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - GetTickCount64()), QS_ALLINPUT);
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
        }
        UnhookWinEvent(hook);
        if (g_heard < g_awaited.size()) status = 3;
    }
    CoUninitialize();
    return status;
}
