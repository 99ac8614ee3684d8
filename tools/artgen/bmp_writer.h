// Uncompressed 24-bit BMP files, as the resource compiler and LoadBitmap expect.
#pragma once

#include <QByteArray>
#include <QImage>

namespace artgen {

// A BITMAPFILEHEADER and BITMAPINFOHEADER followed by bottom-up BGR rows padded
// to four bytes. Alpha, if any, is dropped; the density comes from the image.
QByteArray encodeBmp24(const QImage& image);

} // namespace artgen
