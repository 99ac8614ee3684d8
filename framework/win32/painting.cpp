// GDI behind the framework's drawing objects: fonts, the background picture, icons, brushes.
#include "framework/win32/native.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <memory>

namespace platform::backend {

using namespace platform::win32;

std::shared_ptr<const NativeFont> ResolveFont(std::u16string_view face, int pixelHeight, int weight, bool italic)
{
    // Faces the machine lacks are the system's font substitutes' business.
    LOGFONTW lf{};
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    const std::size_t n = std::min(face.size(), std::size_t(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, face.data(), n * sizeof(char16_t));
    HFONT font = CreateFontIndirectW(&lf);
    if (!font) return nullptr;
    return std::make_shared<const NativeFont>(font);
}

std::shared_ptr<const Picture> LoadResourcePicture(unsigned id)
{
    HBITMAP bitmap = static_cast<HBITMAP>(LoadBitmapW(Module(), MAKEINTRESOURCEW(id)));
    if (!bitmap) return nullptr;
    BITMAP info{};
    GetObjectW(bitmap, sizeof(info), &info);
    return std::make_shared<const Picture>(bitmap, int(info.bmWidth), int(info.bmHeight));
}

void DrawPicture(Painter& painter, const Picture& picture, int x, int y, int width, int height, int xSource, int ySource)
{
    // Only what the picture has is copied; nothing is scaled to fill the target.
    width = std::min(width, picture.width - xSource);
    height = std::min(height, picture.height - ySource);
    if (width <= 0 || height <= 0) return;
    HDC memory = CreateCompatibleDC(painter.dc);
    HGDIOBJ previous = SelectObject(memory, picture.bitmap);
    BitBlt(painter.dc, x, y, width, height, memory, xSource, ySource, SRCCOPY);
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void DrawIconAt(Painter& painter, const IconData& icon, int x, int y, int size)
{
    if (size == GetSystemMetrics(SM_CXICON)) DrawIcon(painter.dc, x, y, icon.icon);
    else DrawIconEx(painter.dc, x, y, icon.icon, size, size, 0, nullptr, DI_NORMAL);
}

void FillRect(Painter& painter, const PixelRect& rect, std::uint32_t colour)
{
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(painter.dc, &r, brush);
    DeleteObject(brush);
}

const BrushData* DialogBrush()
{
    static const BrushData brush{GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    return &brush;
}

const BrushData* HollowBrush()
{
    static const BrushData brush{static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)), 0};
    return &brush;
}

std::uint32_t BrushColour(const BrushData& brush)
{
    return brush.colour;
}

const IconData* LoadIcon(unsigned id)
{
    // Icons are shared and live as long as the program, as LoadIcon's are.
    static std::map<unsigned, IconData> loaded;
    if (auto it = loaded.find(id); it != loaded.end()) return &it->second;
    HICON icon = LoadIconW(Module(), MAKEINTRESOURCEW(id));
    if (!icon) return nullptr;
    return &loaded.emplace(id, IconData{icon}).first->second;
}

}  // namespace platform::backend
