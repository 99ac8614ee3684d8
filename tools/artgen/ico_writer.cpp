/*
 * Encodes every image into a block of its own, then writes the directory followed by the blocks in
 * the same order. The blocks come first in memory because the directory stores their sizes and
 * offsets. Partial alpha is reduced to a single test, isOpaque, which the palette, the colour bits
 * and the mask all use, so they agree on which pixels are transparent.
 */
#include "ico_writer.h"

#include "little_endian.h"
#include "centre_cut.h"

#include <map>

namespace artgen {

namespace {

constexpr int kInfoHeaderSize = 40;
constexpr int kDirectoryHeaderSize = 6;
constexpr int kDirectoryEntrySize = 16;
constexpr unsigned kIconType = 1;

int rowBytes(int width, int bitsPerPixel)
{
    // Rows are padded to whole 32-bit units: 16 pixels at 1 bit take 4 bytes although 2 hold the
    // data.
    return (width * bitsPerPixel + 31) / 32 * 4;
}

bool isOpaque(QRgb pixel)
{
    return qAlpha(pixel) >= 128;
}

// Index 0 is black and is what transparent pixels carry: Windows XORs the
// colour bits onto the screen where the mask is set, and black leaves it unchanged.
std::vector<QRgb> iconPalette(const QImage& image, int bitsPerPixel)
{
    // Transparent pixels are left out, so their hidden colours use up no palette entries.
    std::map<QRgb, int> histogram;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (isOpaque(line[x]))
                ++histogram[line[x]];
    }
    // One entry is already taken by black, so at 4 bits the cut may supply 15 colours. Unused
    // entries are filled with black, because the header promises a full table and the colour bits
    // must start right after it.
    const int size = 1 << bitsPerPixel;
    std::vector<QRgb> palette{qRgb(0, 0, 0)};
    for (QRgb colour : centreCutPalette(histogram, size - 1))
        palette.push_back(colour);
    palette.resize(size, qRgb(0, 0, 0));
    return palette;
}

// The image's BITMAPINFOHEADER, palette, colour bits and mask, both bottom-up.
QByteArray encodeEntry(const QImage& image, int bitsPerPixel)
{
    const int width = image.width();
    const int height = image.height();
    const bool palettised = bitsPerPixel <= 8;
    const std::vector<QRgb> palette = palettised ? iconPalette(image, bitsPerPixel) : std::vector<QRgb>{};
    const int colourRow = rowBytes(width, bitsPerPixel);
    const int maskRow = rowBytes(width, 1);

    QByteArray out;
    appendU32(out, kInfoHeaderSize);
    appendI32(out, width);
    appendI32(out, 2 * height); // colour bits and mask stacked
    appendU16(out, 1);
    appendU16(out, bitsPerPixel);
    appendU32(out, 0); // BI_RGB
    appendU32(out, (colourRow + maskRow) * height);
    appendI32(out, 0);
    appendI32(out, 0);
    appendU32(out, 0); // every palette entry present
    appendU32(out, 0);
    for (QRgb colour : palette) {
        appendU8(out, qBlue(colour));
        appendU8(out, qGreen(colour));
        appendU8(out, qRed(colour));
        appendU8(out, 0);
    }

    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = isOpaque(line[x]) ? line[x] : qRgb(0, 0, 0);
            if (bitsPerPixel == 24) {
                row[3 * x] = char(qBlue(pixel));
                row[3 * x + 1] = char(qGreen(pixel));
                row[3 * x + 2] = char(qRed(pixel));
                continue;
            }
            // An opaque dark pixel may also land on index 0. The mask is what tells it from a
            // transparent one.
            const int index = isOpaque(line[x]) ? nearestIndex(palette, pixel) : 0;
            // At 4 bits two pixels share a byte, the left one in the high half: indices 3 and 10
            // give 0x3A.
            if (bitsPerPixel == 8)
                row[x] = char(index);
            else
                row[x / 2] = char(row[x / 2] | (x % 2 == 0 ? index << 4 : index));
        }
        out.append(row);
    }
    for (int y = height - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskRow, '\0');
        // The leftmost pixel is the top bit, so x = 10 sets 0x20 in the second byte.
        for (int x = 0; x < width; ++x)
            if (!isOpaque(line[x]))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

} // namespace

QByteArray encodeIco(const std::vector<IcoImage>& images)
{
    std::vector<QByteArray> entries;
    for (const IcoImage& icon : images) {
        Q_ASSERT(icon.image.width() == icon.image.height() && icon.image.width() <= 256);
        Q_ASSERT(icon.bitsPerPixel == 4 || icon.bitsPerPixel == 8 || icon.bitsPerPixel == 24);
        // ARGB32 gives encodeEntry scan lines it can read as QRgb, with colours not multiplied by
        // alpha, so a half-transparent edge pixel that counts as opaque keeps its full colour.
        entries.push_back(encodeEntry(icon.image.convertToFormat(QImage::Format_ARGB32), icon.bitsPerPixel));
    }

    QByteArray out;
    appendU16(out, 0);
    appendU16(out, kIconType);
    appendU16(out, unsigned(images.size()));
    // Blocks start right after the directory: with three images the first lies at 6 + 3 * 16 = 54,
    // and each later offset adds the size of the block before it.
    int offset = kDirectoryHeaderSize + kDirectoryEntrySize * int(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        const int size = images[i].image.width();
        const int bits = images[i].bitsPerPixel;
        appendU8(out, size == 256 ? 0 : size); // 0 stands for 256
        appendU8(out, size == 256 ? 0 : size);
        // The colour count is 16 at 4 bits. 256 doesn't fit in a byte, so 8 bits store 0, as do 24
        // bits, which have no palette.
        appendU8(out, bits < 8 ? 1 << bits : 0);
        appendU8(out, 0);
        appendU16(out, 1);
        appendU16(out, bits);
        appendU32(out, entries[i].size());
        appendU32(out, offset);
        offset += int(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    return out;
}

} // namespace artgen
