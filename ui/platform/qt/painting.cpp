// The seam's drawing calls on QPainter.
#include "ui/platform/backend.h"

#include "ui/platform/qt/drawing.h"
#include "ui/platform/qt/font_resolution.h"
#include "ui/platform/qt/text.h"

#include <QApplication>
#include <QPaintEngine>
#include <QPalette>

namespace platform::detail {

const BrushData* DialogBrush()
{
    // One brush serves every caller, so its address stays the same while its colour follows the
    // current palette.
    static BrushData brush;
    brush.color = QApplication::palette().color(QPalette::Window);
    return &brush;
}

}  // namespace platform::detail

namespace platform::backend {
namespace {

QImage Decode(std::span<const unsigned char> data)
{
    if (data.empty()) return {};
    // RGB32 has no alpha channel, so pictures are drawn opaque. Data that cannot be decoded stays
    // a null image, which callers test for.
    return QImage::fromData(data.data(), int(data.size())).convertToFormat(QImage::Format_RGB32);
}

}  // namespace

std::shared_ptr<const NativeFont> ResolveFont(std::u16string_view face, int pixelHeight, int weight, bool italic)
{
    auto font = std::make_shared<NativeFont>();
    font->font = ResolveFace(detail::ToQString(face), pixelHeight, weight);
    font->font.setItalic(italic);
    return font;
}

std::shared_ptr<const Picture> LoadResourcePicture(unsigned)
{
    return nullptr;  // the tables hold every picture
}

std::shared_ptr<const Picture> DecodePicture(std::span<const unsigned char> data, std::span<const unsigned char> dense)
{
    // Only the ordinary picture is decoded here and has to succeed; the dense one stays as file
    // bytes until DrawPicture needs it.
    auto picture = std::make_shared<Picture>(Picture{Decode(data), dense});
    if (picture->image.isNull()) return nullptr;
    return picture;
}

void DrawPicture(Painter& target, const Picture& picture, int x, int y, int width, int height, int xSource, int ySource)
{
    QPainter& painter = target.painter;
    // Only what the picture has is copied; nothing is scaled to fill the target.
    const QRect wanted(xSource, ySource, width, height);
    // A request reaching past the picture is cut down: from a picture 100 wide, xSource 80 with
    // width 50 leaves 20 columns.
    const QRect available = wanted.intersected(picture.image.rect());
    if (available.isEmpty()) return;
    // Shifting by the source-to-target offset keeps the remaining pixels where they belong. With
    // xSource -5 and x 10, the picture's column 0 lands at 15, not at 10.
    const QRect place = available.translated(x - xSource, y - ySource);
    // The engine's device is the real target, also when a widget's painting is redirected.
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    // The dense picture is decoded only for a dense target.
    const QImage image2x = device->devicePixelRatioF() >= 1.5 ? Decode(picture.file2x) : QImage();
    // An absent or undecodable dense picture falls back to the ordinary one.
    if (!image2x.isNull()) {
        // The dense picture has two pixels for each ordinary one in both directions, so a 20 by 10
        // part at (80, 0) is read as 40 by 20 at (160, 0) and drawn into the same 20 by 10 place.
        const QRect source2x(available.topLeft() * 2, available.size() * 2);
        painter.drawImage(place, image2x, source2x);
    } else {
        painter.drawImage(place.topLeft(), picture.image, available);
    }
}

void DrawIconAt(Painter& target, const IconData& icon, int x, int y, int size)
{
    icon.icon.paint(&target.painter, QRect(x, y, size, size));
}

void FillRect(Painter& target, const PixelRect& rect, std::uint32_t colour)
{
    // PixelRect excludes its right and bottom edges but QRect's second corner is included, hence
    // the minus one.
    target.painter.fillRect(QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1)),
                            detail::ToQColor(colour));
}

const BrushData* DialogBrush()
{
    return detail::DialogBrush();
}

const BrushData* HollowBrush()
{
    static const BrushData hollow{true, QColor()};
    return &hollow;
}

std::uint32_t BrushColour(const BrushData& brush)
{
    return detail::ToColorRef(brush.color);
}

}  // namespace platform::backend
