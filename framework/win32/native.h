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

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// windows.h turns these names of the seam into others.
#undef LoadIcon
#undef small

struct IconData {
    HICON icon;
    unsigned id;  // its resource, for the sizes other scales need
};

struct BrushData {
    HBRUSH brush;
    COLORREF colour;
};

namespace platform::backend {

struct Painter {
    HDC dc;
    int dpi;  // of the window painted
};

// The framework's fonts are sized at 96 dpi; each window draws with the one for its own.
// Both own their handles, so they are made in place and never copied.
struct NativeFont {
    explicit NativeFont(const LOGFONTW& design) : m_design(design) {}
    NativeFont(const NativeFont&) = delete;
    NativeFont& operator=(const NativeFont&) = delete;
    ~NativeFont();
    // Null when the system can make no such font.
    HFONT At(int dpi) const;

private:
    LOGFONTW m_design;
    mutable std::map<int, HFONT> m_byDpi;
};

// Top-down 32-bit pixels, 0x00RRGGBB.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> data;
};

// A picture of the design's size at 96 dpi, with its double-density version if it has one;
// drawn at a window's scale from the dense one above 96 dpi, smoothly resampled.
struct Picture {
    Picture(Pixels single, Pixels dense) : m_single(std::move(single)), m_dense(std::move(dense)) {}
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    ~Picture();
    // The picture at `dpi`: the design's size times dpi/96; null if the system has no memory.
    HBITMAP At(int dpi, int& width, int& height) const;

private:
    Pixels m_single;
    Pixels m_dense;
    mutable std::map<int, HBITMAP> m_byDpi;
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

// Set on a dialog while the program gives it the focus itself, not to a control.
constexpr wchar_t kOwnFocusProperty[] = L"SumflashOwnFocus";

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

// --- The display's scale ---------------------------------------------------------------
constexpr int kDesignDpi = 96;

// In pixels at 96 dpi; right and bottom exclusive.
struct DesignRect {
    int left, top, right, bottom;
};
struct DesignControl {
    DesignRect rect;
    unsigned iconId = 0;  // an icon control's icon
};
// A dialog template's places as SimSun's metrics give them at 96 dpi, and its face.
struct DesignLayout {
    int width = 0, height = 0;  // the client area
    int pointSize = 9;
    int weight = 400;
    bool italic = false;
    int charset = DEFAULT_CHARSET;
    std::wstring face;
    std::vector<DesignControl> controls;  // template order
};
// False when the bytes are no dialog template.
bool ReadDesignLayout(const std::vector<std::uint16_t>& bytes, DesignLayout& layout);

// Per-monitor awareness where the manifest did not give it.
void BecomeDpiAware();
// The scale `hwnd` is drawn at, in dots per inch: a dialog's last layout's, else its
// monitor's, else the system's.
int DpiOf(HWND hwnd);
int ScaleToDpi(int designPixels, int dpi);
int MetricForDpi(int index, int dpi);
// The icon's image of `size` pixels, made once and kept.
HICON IconAtSize(const IconData& icon, int size);

// Lays a new dialog out from its template's design, at its window's scale, and keeps it so.
void ScaleDialog(HWND dialog, DesignLayout layout);
// WM_DPICHANGED: the system's suggested rectangle, and everything again at `dpi`.
void DpiChanged(HWND dialog, int dpi, const RECT& suggested);
// The icons the window shows, to give it their sizes again at another scale.
void KeepWindowIcons(HWND dialog, const IconData* big, const IconData* smallIcon);
// Where the template puts control `id` (0: the client area) at the window's present scale.
bool DesignPlace(HWND dialog, int id, RECT& place);
// A resizable dialog's least frame size: its template's at the window's scale.
bool LeastTrackSize(HWND dialog, POINT& least);
void ForgetDialog(HWND dialog);

}  // namespace platform::win32
