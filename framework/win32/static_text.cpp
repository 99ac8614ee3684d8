// Single-line static controls (SS_CENTERIMAGE) draw their own text, by the core's rule for
// text wider than the control (edge::FitText): the system's static control would show only
// the middle of such a line.
#include "framework/win32/native.h"

#include <commctrl.h>

#include <algorithm>
#include <string>

namespace platform::win32 {
namespace {

// Stacked with the accessibility subclass; each removes only itself.
constexpr UINT_PTR kSubclassId = 0x5354;  // "ST"

// As the system's static control lays out its text.
UINT TextFormat(HWND control)
{
    const LONG style = GetWindowLongW(control, GWL_STYLE);
    UINT format = DT_EXPANDTABS;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER: format |= DT_CENTER; break;
    case SS_RIGHT: format |= DT_RIGHT; break;
    default: format |= DT_LEFT; break;
    }
    if (style & SS_NOPREFIX) format |= DT_NOPREFIX;
    return format;
}

std::u16string TextOf(HWND control)
{
    std::u16string text(std::size_t(GetWindowTextLengthW(control)) + 1, u'\0');
    text.resize(std::size_t(std::max(0, GetWindowTextW(control, reinterpret_cast<wchar_t*>(text.data()), int(text.size())))));
    return text;
}

int Draw(HDC dc, std::u16string_view text, RECT& area, UINT format)
{
    return DrawTextW(dc, reinterpret_cast<const wchar_t*>(text.data()), int(text.size()), &area, format);
}

void Paint(HWND control, HDC dc)
{
    RECT client;
    GetClientRect(control, &client);
    const int saved = SaveDC(dc);
    if (HFONT own = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0))) SelectObject(dc, own);
    // The dialog decides the colours, the brush and perhaps the font, as for any static.
    if (HBRUSH brush = reinterpret_cast<HBRUSH>(
            SendMessageW(GetParent(control), WM_CTLCOLORSTATIC, WPARAM(dc), LPARAM(control))))
        FillRect(dc, &client, brush);

    LOGFONTW font{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(font), &font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const int full = font.lfHeight < 0 ? -font.lfHeight : int(metrics.tmHeight - metrics.tmInternalLeading);
    const auto fontAt = [&font](int size) {
        LOGFONTW sized = font;
        sized.lfHeight = -size;
        sized.lfWidth = 0;
        return CreateFontIndirectW(&sized);
    };
    const UINT format = TextFormat(control);
    const auto measure = [&](int size, std::u16string_view lines) {
        HFONT sized = fontAt(size);
        HGDIOBJ previous = SelectObject(dc, sized);
        RECT needed{0, 0, 0, 0};
        const bool one = lines.find(u'\n') == std::u16string_view::npos;
        Draw(dc, lines, needed, format | DT_CALCRECT | (one ? DT_SINGLELINE : 0));
        SelectObject(dc, previous);
        DeleteObject(sized);
        return edge::TextExtent{int(needed.right - needed.left), int(needed.bottom - needed.top)};
    };
    const int width = client.right - client.left, height = client.bottom - client.top;
    const edge::FittedText fit = edge::FitText(TextOf(control), width, height, full, measure);

    HFONT sized = fit.pixelSize == full ? nullptr : fontAt(fit.pixelSize);
    if (sized) SelectObject(dc, sized);
    RECT area = client;
    if (fit.twoLines) {
        RECT needed{0, 0, width, 0};
        Draw(dc, fit.text, needed, format | DT_CALCRECT);
        area.top += (height - (needed.bottom - needed.top)) / 2;
        Draw(dc, fit.text, area, format);
    } else {
        Draw(dc, fit.text, area, format | DT_SINGLELINE | DT_VCENTER);
    }
    RestoreDC(dc, saved);
    if (sized) DeleteObject(sized);
}

LRESULT CALLBACK StaticProcedure(HWND control, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR)
{
    // No exception may unwind through the system's code.
    try {
        switch (message) {
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC dc = wParam ? reinterpret_cast<HDC>(wParam) : BeginPaint(control, &ps);
            Paint(control, dc);
            if (!wParam) EndPaint(control, &ps);
            return 0;
        }
        case WM_PRINTCLIENT: Paint(control, reinterpret_cast<HDC>(wParam)); return 0;
        case WM_SETTEXT: {
            // The system's static would draw the new text at once, its own way.
            const LRESULT result = DefWindowProcW(control, message, wParam, lParam);
            InvalidateRect(control, nullptr, FALSE);
            return result;
        }
        case WM_NCDESTROY: RemoveWindowSubclass(control, StaticProcedure, kSubclassId); break;
        default: break;
        }
    } catch (...) {
        return 0;
    }
    return DefSubclassProc(control, message, wParam, lParam);
}

}  // namespace

void DrawOwnText(HWND control)
{
    SetWindowSubclass(control, StaticProcedure, kSubclassId, 0);
}

}  // namespace platform::win32
