// A control painted into a bitmap of its own size, as the system prints a window.
#include "framework/win32/native.h"

#include <cstdint>
#include <vector>

namespace painted::win32 {

std::vector<std::uint32_t> PrintClient(platform::detail::Window& control, int& width, int& height)
{
    HWND hwnd = platform::win32::Hwnd(control);
    RECT client{};
    GetClientRect(hwnd, &client);
    width = client.right - client.left;
    height = client.bottom - client.top;
    BITMAPINFO info{};
    // The negative height puts the top row first, so pixel (x, y) lies at y * width + x in the
    // result.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ReleaseDC(nullptr, screen);
    std::vector<std::uint32_t> pixels;
    // Without a bitmap the result stays empty, though width and height are already set.
    if (bitmap && bits) {
        HGDIOBJ previous = SelectObject(dc, bitmap);
        SendMessageW(hwnd, WM_PRINTCLIENT, WPARAM(dc), PRF_CLIENT);
        // GDI may batch its drawing; the bits are complete only after the flush.
        GdiFlush();
        const auto* rows = static_cast<const std::uint32_t*>(bits);
        for (std::size_t i = 0; i < std::size_t(width) * std::size_t(height); ++i) pixels.push_back(rows[i] & 0xFFFFFF);
        // A bitmap cannot be deleted while a DC holds it, so the old one goes back in first.
        SelectObject(dc, previous);
    }
    if (bitmap) DeleteObject(bitmap);
    DeleteDC(dc);
    return pixels;
}

}  // namespace painted::win32
