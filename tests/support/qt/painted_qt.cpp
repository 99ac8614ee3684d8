/*
 * Has Qt paint a control into an image of its own and copies that out as plain pixels, row by row
 * from the top.
 */
#include "tests/support/painted.h"

#include "framework/qt/bound_window.h"
#include "framework/wnd.h"

#include <QImage>
#include <QPixmap>

namespace painted {

Picture Control(CWnd& control)
{
    const QImage image = platform::detail::Widget(*control.m_hWnd).grab().toImage().convertToFormat(QImage::Format_RGB32);
    Picture picture{image.width(), image.height(), {}};
    // Format_RGB32 reads back with 0xFF in the top byte; the mask leaves 0xRRGGBB.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) picture.pixels.push_back(image.pixel(x, y) & 0xFFFFFF);
    return picture;
}

}  // namespace painted
