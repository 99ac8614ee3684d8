// The grab reads the window's pixels back with BitBlt from a DC that keeps the controls in,
// as the screen shows them: PrintWindow would have the window paint itself anew.
#include "tests/support/screen.h"
#include "tests/support/win32/native_queries.h"

#include "framework/win32/native.h"

#include <cstring>

namespace screen {

Image GrabClient(platform::detail::Window& window)
{
    HWND hwnd = platform::win32::Hwnd(window);
    RedrawWindow(hwnd, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    RECT client{};
    GetClientRect(hwnd, &client);
    Image image;
    image.width = client.right;
    image.height = client.bottom;
    if (image.width <= 0 || image.height <= 0) return image;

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
    RedrawWindow(platform::win32::Hwnd(window), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

}  // namespace screen

namespace user_input {

bool WholeTextSelectedIn(const platform::detail::Window& edit)
{
    DWORD start = 0, end = 0;
    SendMessageW(platform::win32::Hwnd(edit), EM_GETSEL, WPARAM(&start), LPARAM(&end));
    return start == 0 && int(end) == GetWindowTextLengthW(platform::win32::Hwnd(edit));
}

}  // namespace user_input
