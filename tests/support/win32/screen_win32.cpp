// The grab reads the window's pixels back with BitBlt from a DC that keeps the controls in,
// as the screen shows them: PrintWindow would have the window paint itself anew.
#include "tests/support/screen.h"
#include "tests/support/win32/native_queries.h"

#include "framework/win32/native.h"

#include <commctrl.h>

#include <cstring>

namespace screen {

Image GrabClient(platform::detail::Window& window)
{
    HWND hwnd = platform::win32::Hwnd(window);
    // Without RDW_INVALIDATE only areas already marked for painting are painted; a repaint the
    // program forgot stays visible in the grab.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(hwnd, &client);
    Image image;
    // A client rectangle starts at 0,0, so right and bottom are its size.
    image.width = client.right;
    image.height = client.bottom;
    if (image.width <= 0 || image.height <= 0) return image;

    // DCX_CLIPCHILDREN is left out, so the child windows' areas are copied too.
    HDC windowDc = GetDCEx(hwnd, nullptr, DCX_CACHE);
    HDC memory = CreateCompatibleDC(windowDc);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = image.width;
    info.bmiHeader.biHeight = -image.height;  // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(windowDc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (dib && bits) {
        HGDIOBJ previous = SelectObject(memory, dib);
        BitBlt(memory, 0, 0, image.width, image.height, windowDc, 0, 0, SRCCOPY);
        GdiFlush();
        image.rgb.resize(std::size_t(image.width) * std::size_t(image.height));
        // Rows of 32-bit pixels need no padding, so the whole bitmap copies in one block.
        std::memcpy(image.rgb.data(), bits, image.rgb.size() * sizeof(std::uint32_t));
        for (std::uint32_t& p : image.rgb) p &= 0xFFFFFF;
        SelectObject(memory, previous);
        DeleteObject(dib);
    }
    DeleteDC(memory);
    ReleaseDC(hwnd, windowDc);
    return image;
}

void RepaintAll(platform::detail::Window& window)
{
    // RDW_INVALIDATE marks the whole window, RDW_ERASE has the background redrawn too, and
    // RDW_UPDATENOW paints before the call returns.
    RedrawWindow(platform::win32::Hwnd(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

namespace {
// Carries the question into ReadTip and the found text back out, through the enumeration's LPARAM.
struct TipSearch {
    HWND dialog;
    HWND control;
    std::u16string text;
};

// Called for one window at a time: TRUE moves on to the next, FALSE ends the search at the first
// tip that has a text.
BOOL CALLBACK ReadTip(HWND window, LPARAM lParam)
{
    auto& search = *reinterpret_cast<TipSearch*>(lParam);
    wchar_t name[32] = {};
    GetClassNameW(window, name, 32);
    if (lstrcmpiW(name, TOOLTIPS_CLASSW) != 0) return TRUE;
    wchar_t text[512] = {};
    TOOLINFOW info{};
    // A tooltip window finds its tool by the pair of owner window and id; here the id is the
    // control's own handle.
    info.cbSize = sizeof info;
    info.hwnd = search.dialog;
    info.uId = reinterpret_cast<UINT_PTR>(search.control);
    info.lpszText = text;
    SendMessageW(window, TTM_GETTEXTW, 512, reinterpret_cast<LPARAM>(&info));
    // The buffer stays empty when this tooltip window does not know the control or has no text for
    // it.
    if (!text[0]) return TRUE;
    search.text = reinterpret_cast<const char16_t*>(text);
    return FALSE;
}
}  // namespace

std::u16string ToolTip(platform::detail::Window& control)
{
    const HWND hwnd = platform::win32::Hwnd(control);
    TipSearch search{GetParent(hwnd), hwnd, {}};
    // Tooltips are top-level windows, not children of the dialog, so the thread's windows are
    // searched; the call must come from the thread that made them.
    EnumThreadWindows(GetCurrentThreadId(), ReadTip, reinterpret_cast<LPARAM>(&search));
    return search.text;
}

}  // namespace screen

namespace user_input {

bool WholeTextSelectedIn(const platform::detail::Window& edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(platform::win32::Hwnd(edit), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    // In an empty edit both ends and the length are 0, which counts as wholly selected.
    return start == 0 && int(end) == GetWindowTextLengthW(platform::win32::Hwnd(edit));
}

}  // namespace user_input
