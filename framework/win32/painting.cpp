// GDI behind the framework's drawing objects: fonts, the background picture, icons, brushes.
#include "framework/win32/native.h"

#include <algorithm>
#include <cmath>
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
    // Negative, so GDI matches the height of the characters themselves; a positive value would
    // mean the whole cell, leading included, and give smaller text.
    lf.lfHeight = -pixelHeight;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? TRUE : FALSE;
    lf.lfCharSet = DEFAULT_CHARSET;
    // LF_FACESIZE counts the closing null, so a longer name is cut to 31 units; the zeroed
    // structure supplies the null.
    const std::size_t n = std::min(face.size(), std::size_t(LF_FACESIZE - 1));
    std::memcpy(lf.lfFaceName, face.data(), n * sizeof(char16_t));
    auto font = std::make_shared<const NativeFont>(lf);
    // Made at once at the design's scale, so a face the system cannot make fails here.
    if (!font->At(kDesignDpi)) return nullptr;
    return font;
}

NativeFont::~NativeFont()
{
    // Handles given out by At die here, so whoever uses one must hold the shared font for as long.
    for (const auto& [dpi, font] : m_byDpi) DeleteObject(font);
}

// Fonts are made on first use for each dpi and kept; the map is mutable so that drawing code can
// ask through a const font.
HFONT NativeFont::At(int dpi) const
{
    if (auto it = m_byDpi.find(dpi); it != m_byDpi.end()) return it->second;
    LOGFONTW lf = m_design;
    // The design's height is negative, so its size is scaled as a positive number and the sign put
    // back: -12 at 144 dpi becomes -18.
    lf.lfHeight = -ScaleToDpi(std::abs(int(m_design.lfHeight)), dpi);
    HFONT font = CreateFontIndirectW(&lf);
    // A failure is not kept, so the next call tries again.
    if (font) m_byDpi.emplace(dpi, font);
    return font;
}

namespace {

// The bitmap's pixels, top-down at 32 bits, whatever its own format.
Pixels PixelsOf(HBITMAP bitmap)
{
    BITMAP info{};
    if (!bitmap || !GetObjectW(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight <= 0) return {};
    Pixels pixels{int(info.bmWidth), int(info.bmHeight), {}};
    pixels.data.resize(std::size_t(pixels.width) * std::size_t(pixels.height));
    BITMAPINFO format{};
    // The negative height asks for the top row first; a positive one would turn the picture upside
    // down. At 32 bits a row needs no padding, so the rows fill the vector exactly.
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC screen = GetDC(nullptr);
    const int rows = GetDIBits(screen, bitmap, 0, UINT(pixels.height), pixels.data.data(), &format, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    // A partial read counts as a failure, and callers see it as empty data.
    if (rows != pixels.height) return {};
    return pixels;
}

// Each target pixel's share of the source pixels along one axis: the area it covers when
// shrinking, the two nearest centres' distances when growing. Smooth either way.
struct Tap {
    // The first source pixel; weights[k] belongs to source pixel from + k, and the weights add up
    // to 1, which keeps the brightness.
    int from;
    std::vector<float> weights;
};

// Shrinking 3 pixels to 2 gives a scale of 1.5: target 0 covers 0 to 1.5, so it takes 2/3 of pixel
// 0 and 1/3 of pixel 1. Growing 2 to 4 gives 0.5: target 1 has its centre at 0.25, so it takes 3/4
// of pixel 0 and 1/4 of pixel 1.
std::vector<Tap> Taps(int source, int target)
{
    std::vector<Tap> taps(static_cast<std::size_t>(target));
    const double scale = double(source) / target;  // source pixels per target pixel
    for (int i = 0; i < target; ++i) {
        Tap& tap = taps[std::size_t(i)];
        if (scale >= 1) {
            const double begin = i * scale, end = (i + 1) * scale;
            tap.from = int(begin);
            for (int s = tap.from; s < source && s < end; ++s)
                tap.weights.push_back(float((std::min(end, s + 1.0) - std::max(begin, double(s))) / scale));
        } else {
            // Pixel centres lie at half steps, hence the two halves. The clamp holds the outermost
            // targets on the edge pixels: growing 2 to 4, target 0 would fall at -0.25 and becomes
            // 0.
            const double centre = std::clamp((i + 0.5) * scale - 0.5, 0.0, double(source - 1));
            tap.from = std::min(int(centre), source - 1);
            const double fraction = centre - tap.from;
            tap.weights.push_back(float(1 - fraction));
            // At the last source pixel there is no neighbour, and the clamp has already made the
            // fraction 0.
            if (tap.from + 1 < source) tap.weights.push_back(float(fraction));
        }
    }
    return taps;
}

// Works one axis at a time, so a target pixel costs the sum of both taps' lengths and not their
// product. Rounding waits until the end, so the first pass loses no precision.
Pixels Resample(const Pixels& source, int width, int height)
{
    if (source.width == width && source.height == height) return source;
    const std::vector<Tap> across = Taps(source.width, width), down = Taps(source.height, height);
    // Across first, into floating rows of three channels; then down.
    std::vector<float> rows(std::size_t(width) * std::size_t(source.height) * 3);
    for (int y = 0; y < source.height; ++y) {
        const std::uint32_t* in = source.data.data() + std::size_t(y) * std::size_t(source.width);
        float* out = rows.data() + std::size_t(y) * std::size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            const Tap& tap = across[std::size_t(x)];
            float r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const std::uint32_t p = in[std::size_t(tap.from) + k];
                r += tap.weights[k] * float((p >> 16) & 0xFF);
                g += tap.weights[k] * float((p >> 8) & 0xFF);
                b += tap.weights[k] * float(p & 0xFF);
            }
            out[3 * x] = r;
            out[3 * x + 1] = g;
            out[3 * x + 2] = b;
        }
    }
    Pixels result{width, height, std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    // Floating sums can stray slightly past the range; unclamped, one channel would spill into the
    // next when they are packed.
    const auto channel = [](float v) { return std::uint32_t(std::clamp(std::lround(v), 0L, 255L)); };
    for (int y = 0; y < height; ++y) {
        const Tap& tap = down[std::size_t(y)];
        for (int x = 0; x < width; ++x) {
            float r = 0, g = 0, b = 0;
            for (std::size_t k = 0; k < tap.weights.size(); ++k) {
                const float* p = rows.data() + ((std::size_t(tap.from) + k) * std::size_t(width) + std::size_t(x)) * 3;
                r += tap.weights[k] * p[0];
                g += tap.weights[k] * p[1];
                b += tap.weights[k] * p[2];
            }
            result.data[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                channel(r) << 16 | channel(g) << 8 | channel(b);
        }
    }
    return result;
}

// The caller owns the bitmap; its pixel memory belongs to it and goes with DeleteObject.
HBITMAP BitmapOf(const Pixels& pixels)
{
    BITMAPINFO format{};
    format.bmiHeader = {sizeof(BITMAPINFOHEADER), pixels.width, -pixels.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!bitmap || !bits) return bitmap;
    std::memcpy(bits, pixels.data.data(), pixels.data.size() * sizeof(std::uint32_t));
    GdiFlush();
    return bitmap;
}

Pixels LoadBitmapResource(const wchar_t* name)
{
    HBITMAP bitmap = static_cast<HBITMAP>(LoadImageW(Module(), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    // The pixels are copied out, so the bitmap can go at once. A missing resource comes back as
    // empty pixels.
    Pixels pixels = PixelsOf(bitmap);
    if (bitmap) DeleteObject(bitmap);
    return pixels;
}

// A dense version is used only if it is the single one at twice the density.
Pixels DenseFor(const Pixels& single, Pixels dense)
{
    // A 100 by 40 picture accepts only 200 by 80. A missing dense bitmap is 0 by 0 and is refused
    // the same way, after which Picture::At uses the single one.
    if (dense.width != 2 * single.width || dense.height != 2 * single.height) return {};
    return dense;
}

}  // namespace

Picture::~Picture()
{
    for (const auto& [dpi, bitmap] : m_byDpi) DeleteObject(bitmap);
}

HBITMAP Picture::At(int dpi, int& width, int& height) const
{
    // Set before the lookup, so the size is reported for a kept bitmap too. The bitmap stays the
    // picture's; callers must not delete it.
    width = ScaleToDpi(m_single.width, dpi);
    height = ScaleToDpi(m_single.height, dpi);
    if (auto it = m_byDpi.find(dpi); it != m_byDpi.end()) return it->second;
    // Above the design's scale the dense version is the nearer; shrinking it stays sharp.
    const Pixels& source = dpi > kDesignDpi && !m_dense.data.empty() ? m_dense : m_single;
    HBITMAP bitmap = BitmapOf(Resample(source, width, height));
    if (bitmap) m_byDpi.emplace(dpi, bitmap);
    return bitmap;
}

std::shared_ptr<const Picture> LoadResourcePicture(unsigned id)
{
    // Shared and kept, so a picture loaded for every paint is scaled once per scale.
    static std::map<unsigned, std::shared_ptr<const Picture>> loaded;
    if (auto it = loaded.find(id); it != loaded.end()) return it->second;
    Pixels single = LoadBitmapResource(MAKEINTRESOURCEW(id));
    if (single.data.empty()) return nullptr;
    // The resource script names each bitmap's double-density version DENSE<id>.
    const std::wstring denseName = L"DENSE" + std::to_wstring(id);
    // The single picture is still needed here for its size, so it is moved from only afterwards.
    Pixels dense = DenseFor(single, LoadBitmapResource(denseName.c_str()));
    auto picture = std::make_shared<const Picture>(std::move(single), std::move(dense));
    loaded.emplace(id, picture);
    return picture;
}

void DrawPicture(Painter& painter, const Picture& picture, int x, int y, int width, int height, int xSource, int ySource)
{
    // The picture at the window's scale; only what it has is copied, nothing is stretched
    // to fill the target.
    int pictureWidth = 0, pictureHeight = 0;
    HBITMAP bitmap = picture.At(painter.dpi, pictureWidth, pictureHeight);
    // The source offset is in scaled pixels: with a picture 120 wide, an offset of 100 and a width
    // of 50, only 20 are copied. An offset past the edge gives a negative width and draws nothing.
    width = std::min(width, pictureWidth - xSource);
    height = std::min(height, pictureHeight - ySource);
    if (!bitmap || width <= 0 || height <= 0) return;
    HDC memory = CreateCompatibleDC(painter.dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    BitBlt(painter.dc, x, y, width, height, memory, xSource, ySource, SRCCOPY);
    // The kept bitmap must leave the memory DC before that goes, as a bitmap can be selected into
    // only one DC at a time and will be drawn again.
    SelectObject(memory, previous);
    DeleteDC(memory);
}

void DrawIconAt(Painter& painter, const IconData& icon, int x, int y, int size)
{
    // DrawIcon draws at just this system size, so the plain call serves without scaling.
    if (size == GetSystemMetrics(SM_CXICON)) DrawIcon(painter.dc, x, y, icon.icon);
    else DrawIconEx(painter.dc, x, y, icon.icon, size, size, 0, nullptr, DI_NORMAL);
}

void FillRect(Painter& painter, const PixelRect& rect, std::uint32_t colour)
{
    // Right and bottom are exclusive. The colour goes to GDI as a COLORREF, red in the low byte,
    // unlike the order in Pixels.
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    ::FillRect(painter.dc, &r, brush);
    DeleteObject(brush);
}

void TilePicture(Painter& painter, const Picture& picture, const PixelRect& rect)
{
    int width = 0, height = 0;
    HBITMAP bitmap = picture.At(painter.dpi, width, height);
    HBRUSH brush = bitmap ? CreatePatternBrush(bitmap) : nullptr;
    if (!brush) return;
    POINT origin{};
    // Tiles are counted from the DC's origin and not from the rectangle, so areas filled
    // separately join without a seam. The old origin is put back below.
    SetBrushOrgEx(painter.dc, 0, 0, &origin);
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    ::FillRect(painter.dc, &r, brush);
    SetBrushOrgEx(painter.dc, origin.x, origin.y, nullptr);
    // Deleting a pattern brush leaves its bitmap alone, which the picture still keeps.
    DeleteObject(brush);
}

const BrushData* DialogBrush()
{
    // The brush is the system's own and must not be deleted.
    static const BrushData brush{GetSysColorBrush(COLOR_BTNFACE), GetSysColor(COLOR_BTNFACE)};
    return &brush;
}

const BrushData* HollowBrush()
{
    // A null brush paints nothing, so the colour 0 beside it is never seen through this brush.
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
    // Map entries do not move when others are added, so pointers handed out earlier stay good.
    if (auto it = loaded.find(id); it != loaded.end()) return &it->second;
    HICON icon = LoadIconW(Module(), MAKEINTRESOURCEW(id));
    if (!icon) return nullptr;
    return &loaded.emplace(id, IconData{icon, id}).first->second;
}

}  // namespace platform::backend

namespace platform::win32 {

HICON IconAtSize(const IconData& icon, int size)
{
    // The group's image nearest the size, made once for the program's lifetime.
    static std::map<std::pair<unsigned, int>, HICON> sized;
    const std::pair key{icon.id, size};
    if (auto it = sized.find(key); it != sized.end()) return it->second;
    HICON made = static_cast<HICON>(LoadImageW(Module(), MAKEINTRESOURCEW(icon.id), IMAGE_ICON, size, size, 0));
    // Falls back to the icon at its loaded size, without keeping it under this key, so a later
    // call tries again. Callers destroy neither handle, as both are shared.
    if (!made) return icon.icon;
    sized.emplace(key, made);
    return made;
}

}  // namespace platform::win32
