// The seam's drawing calls on QPainter.
#include "framework/backend.h"

#include "framework/edge.h"

#include "framework/qt/drawing.h"
#include "framework/qt/font_resolution.h"
#include "framework/qt/text.h"

#include <QApplication>
#include <QPalette>

namespace platform::detail {

const BrushData* DialogBrush()
{
    // One object serves every call: the pointer stays valid, and each call refreshes the colour
    // from the current palette, also for callers holding an earlier pointer.
    static BrushData brush;
    brush.color = QApplication::palette().color(QPalette::Window);
    return &brush;
}

}  // namespace platform::detail

namespace platform::backend {

std::shared_ptr<const NativeFont> ResolveFont(std::u16string_view face, int pixelHeight, int weight, bool italic)
{
    auto font = std::make_shared<NativeFont>();
    font->font = ResolveFace(detail::ToQString(face), pixelHeight, weight);
    font->font.setItalic(italic);
    return font;
}

std::shared_ptr<const Picture> LoadResourcePicture(unsigned id)
{
    const FileResource* file = edge::FindFile(FileKind::Bitmap, int(id));
    // Null when the resource is missing or its data is not a picture.
    return file ? detail::SharePicture(file->data, file->data2x) : nullptr;
}

void TilePicture(Painter& target, const Picture& picture, const PixelRect& rect)
{
    detail::TilePicture(target.painter, picture, QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
                        target.area);
}

void DrawPicture(Painter& target, const Picture& picture, int x, int y, int width, int height, int xSource, int ySource)
{
    // Width and height measure the source area; the copy is never scaled, and parts outside the
    // picture are left out.
    detail::CopyPicture(target.painter, picture, QRect(xSource, ySource, width, height), QPoint(x, y), target.area);
}

void DrawIconAt(Painter& target, const IconData& icon, int x, int y, int size)
{
    // QIcon centres an image smaller than the square instead of enlarging it.
    icon.icon.paint(&target.painter, QRect(x, y, size, size));
}

void FillRect(Painter& target, const PixelRect& rect, std::uint32_t colour)
{
    // QRect's two-corner form includes both corners, while right and bottom lie just outside: left
    // 10 and right 30 fill columns 10 to 29, 20 wide. Equal edges give an empty rectangle.
    target.painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                            detail::ToQColor(colour));
}

const BrushData* DialogBrush()
{
    return detail::DialogBrush();
}

const BrushData* HollowBrush()
{
    // Shared and constant; its colour is left invalid.
    static const BrushData hollow{true, QColor()};
    return &hollow;
}

std::uint32_t BrushColour(const BrushData& brush)
{
    return detail::ToColorRef(brush.color);
}

}  // namespace platform::backend
