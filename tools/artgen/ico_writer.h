// Windows icon files with BMP-format images: palettised or true-colour colour
// bits plus a one-bit AND mask, the form every Windows version reads.
#pragma once

#include <QByteArray>
#include <QImage>

#include <vector>

namespace artgen {

struct IcoImage {
    QImage image;      // square, at most 256 px; alpha below one half becomes transparent
    int bitsPerPixel;  // 4, 8 or 24
};

QByteArray encodeIco(const std::vector<IcoImage>& images);

} // namespace artgen
