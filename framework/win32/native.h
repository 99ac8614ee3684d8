// Shared by the Win32 backend's files: the seam's opaque types over the system's handles,
// and the ways between a framework window and its HWND. The only header that includes
// windows.h; it comes after the framework's headers, whose names it would otherwise change.
#pragma once

#include "framework/backend.h"
#include "framework/edge.h"
#include "framework/win32/bridge.h"

#ifndef UNICODE
#define UNICODE
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string_view>
#include <utility>

// windows.h turns these names of the seam into others.
#undef LoadIcon
#undef small

struct IconData {
    HICON icon;
};

struct BrushData {
    HBRUSH brush;
    COLORREF colour;
};

namespace platform::backend {

struct Painter {
    HDC dc;
};

// Both own their handle, so they are made in place and never copied.
struct NativeFont {
    explicit NativeFont(HFONT f) : font(f) {}
    NativeFont(const NativeFont&) = delete;
    NativeFont& operator=(const NativeFont&) = delete;
    ~NativeFont() { DeleteObject(font); }
    HFONT font;
};

struct Picture {
    Picture(HBITMAP b, int w, int h) : bitmap(b), width(w), height(h) {}
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture() { DeleteObject(bitmap); }
    HBITMAP bitmap;
    int width;
    int height;
};

class ModalLoop {
public:
    HWND dialog = nullptr;
    HWND disabledOwner = nullptr;  // re-enabled before the dialog hides
    bool ended = false;
    int code = 0;
};

}  // namespace platform::backend

namespace platform::win32 {

HINSTANCE Module();
inline HWND Hwnd(const Window& window) { return static_cast<HWND>(NativeOf(window)); }
// The framework's window of an HWND, if the framework made one for it.
Window* WindowOf(HWND hwnd);
void Register(HWND hwnd, Window& window);
void Unregister(HWND hwnd);

// The dialog manager's own processing of a message our dialog procedure has routed.
LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// The native message the dialog procedure is handling for `dialog` now, if any.
const MSG* CurrentMessage(HWND dialog);

// A single-line static control draws its own text from now on, by the core's fit rule.
void DrawOwnText(HWND control);

// The modal loop running for `dialog`, if any.
backend::ModalLoop* ModalLoopOf(HWND dialog);

// Screen readers: the dialog or control answers them with the system's own description of
// it and what the program names it (accessibility.cpp); a program-written text is announced.
void ExposeToAccessibility(HWND window);
void AnnounceTextChange(HWND control, std::u16string_view before, std::u16string_view after);

}  // namespace platform::win32
