// The grab reads what the window's backing store holds, as the screen shows it: grab()
// would have the window paint itself anew.
#include "tests/support/screen.h"

#include "framework/qt/bound_window.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

namespace screen {

Image GrabClient(platform::detail::Window& window)
{
    QWidget& widget = platform::detail::Widget(window);
    QCoreApplication::processEvents();
    const QImage grabbed =
        widget.screen()->grabWindow(widget.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    Image image;
    image.width = grabbed.width();
    image.height = grabbed.height();
    image.rgb.reserve(std::size_t(image.width) * std::size_t(image.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) image.rgb.push_back(grabbed.pixel(x, y) & 0xFFFFFF);
    return image;
}

void RepaintAll(platform::detail::Window& window)
{
    platform::detail::Widget(window).repaint();
}

std::u16string ToolTip(platform::detail::Window& control)
{
    return platform::detail::Widget(control).toolTip().toStdU16String();
}

}  // namespace screen
