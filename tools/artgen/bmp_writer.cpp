/*
 * Builds the whole file in memory by appending fields in the order the format fixes, so the
 * appends can't be rearranged. The sizes and the pixel offset are worked out first because the
 * headers store them ahead of the pixels.
 */
#include "bmp_writer.h"

#include "little_endian.h"

namespace artgen {

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
constexpr unsigned kBiRgb = 0;

} // namespace

QByteArray encodeBmp24(const QImage& image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    const int width = rgb.width();
    const int height = rgb.height();
    // Rounds up to a multiple of four: a width of 5 needs 15 bytes, 15 + 3 = 18 is masked down to
    // 16, and the loop after the pixels adds the one missing byte.
    const int rowBytes = (width * 3 + 3) & ~3;
    const int pixelBytes = rowBytes * height;
    const int offset = kFileHeaderSize + kInfoHeaderSize;

    QByteArray out;
    out.reserve(offset + pixelBytes);
    out.append("BM", 2);
    appendU32(out, offset + pixelBytes);
    appendU32(out, 0); // two reserved words
    appendU32(out, offset);

    appendU32(out, kInfoHeaderSize);
    appendI32(out, width);
    appendI32(out, height); // positive: rows run bottom-up
    appendU16(out, 1);      // planes
    appendU16(out, 24);
    appendU32(out, kBiRgb);
    appendU32(out, pixelBytes);
    appendI32(out, rgb.dotsPerMeterX());
    appendI32(out, rgb.dotsPerMeterY());
    appendU32(out, 0); // no palette
    appendU32(out, 0);

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            appendU8(out, qBlue(line[x]));
            appendU8(out, qGreen(line[x]));
            appendU8(out, qRed(line[x]));
        }
        for (int pad = width * 3; pad < rowBytes; ++pad)
            appendU8(out, 0);
    }
    return out;
}

} // namespace artgen
