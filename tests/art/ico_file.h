// A small ICO parser of the tests' own, independent of the generator's writer,
// so that a fault in the writer cannot hide itself.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QtEndian>

#include <optional>
#include <vector>

namespace arttest {

// One directory entry and the header of the image it points to. Both give size and depth, and both
// are kept as read so that a test can compare them.
struct IcoEntry {
    int width = 0;        // from the directory; 0 there means 256
    int height = 0;
    int colourCount = 0;
    int planes = 0;
    int bitCount = 0;
    quint32 bytes = 0;
    quint32 offset = 0;
    // The image's own BITMAPINFOHEADER.
    quint32 headerSize = 0;
    qint32 bmpWidth = 0;
    // Counts colour rows and mask rows together, 96 for a 48-pixel image. The helpers below take
    // bmpWidth as the number of rows instead, which holds for square images only.
    qint32 bmpHeight = 0;
    int bmpBitCount = 0;
    quint32 compression = 0;
    quint32 coloursUsed = 0;
};

struct IcoFile {
    int reserved = -1;
    int type = -1;
    std::vector<IcoEntry> entries;
    QByteArray data;

    // A colour count of 0 means the full palette: 4 bits give 16 entries of 4 bytes, 64 in all.
    // Images above 8 bits have none.
    int paletteBytes(const IcoEntry& e) const
    {
        return e.bmpBitCount <= 8 ? 4 * (e.coloursUsed ? int(e.coloursUsed) : 1 << e.bmpBitCount) : 0;
    }
    // Rows are padded to whole 32-bit words: 48 pixels at 1 bit take (48 + 31) / 32 = 2 words, 8
    // bytes.
    static int rowBytes(int width, int bits) { return (width * bits + 31) / 32 * 4; }
    int colourBytes(const IcoEntry& e) const { return rowBytes(e.bmpWidth, e.bmpBitCount) * e.bmpWidth; }
    int maskBytes(const IcoEntry& e) const { return rowBytes(e.bmpWidth, 1) * e.bmpWidth; }

    // The colour bits at (x, y), counted from the top, through the palette if any.
    QRgb colourBits(const IcoEntry& e, int x, int y) const
    {
        const int palette = int(e.offset + e.headerSize);
        const int start = palette + paletteBytes(e);
        // Rows are stored bottom-up: y = 0 of a 16-pixel image is row 15.
        const int row = e.bmpWidth - 1 - y;
        const char* line = data.constData() + start + row * rowBytes(e.bmpWidth, e.bmpBitCount);
        if (e.bmpBitCount == 24)
            return qRgb(uchar(line[3 * x + 2]), uchar(line[3 * x + 1]), uchar(line[3 * x]));
        // At 4 bits an even x is the high half of its byte: x = 5 is the low half of byte 2.
        const int index = e.bmpBitCount == 8 ? uchar(line[x]) : (uchar(line[x / 2]) >> (x % 2 ? 0 : 4)) & 0x0F;
        const char* entry = data.constData() + palette + 4 * index;
        return qRgb(uchar(entry[2]), uchar(entry[1]), uchar(entry[0]));
    }

    // True where the AND mask marks (x, y), counted from the top, as transparent.
    bool masked(const IcoEntry& e, int x, int y) const
    {
        const int start = int(e.offset + e.headerSize) + paletteBytes(e) + colourBytes(e);
        const int row = e.bmpWidth - 1 - y; // bottom-up
        const auto byte = uchar(data.at(start + row * rowBytes(e.bmpWidth, 1) + x / 8));
        // The leftmost pixel is the top bit: x = 10 tests 0x20 of byte 1.
        return byte & (0x80 >> (x % 8));
    }
};

inline quint16 u16(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<quint16>(d.constData() + at);
}

inline quint32 u32(const QByteArray& d, qsizetype at)
{
    return qFromLittleEndian<quint32>(d.constData() + at);
}

// Gives nullopt only where the directory or a 40-byte image header would run past the end; odd
// field values are passed on for the tests to judge.
inline std::optional<IcoFile> parseIco(const QByteArray& data)
{
    if (data.size() < 6)
        return std::nullopt;
    IcoFile file;
    file.data = data;
    file.reserved = u16(data, 0);
    file.type = u16(data, 2);
    const int count = u16(data, 4);
    if (data.size() < 6 + 16 * count)
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = 6 + 16 * i;
        IcoEntry e;
        e.width = uchar(data.at(at));
        e.height = uchar(data.at(at + 1));
        e.colourCount = uchar(data.at(at + 2));
        e.planes = u16(data, at + 4);
        e.bitCount = u16(data, at + 6);
        e.bytes = u32(data, at + 8);
        e.offset = u32(data, at + 12);
        // Widened before the addition, since offset + 40 could wrap in 32 bits.
        if (qsizetype(e.offset) + 40 > data.size())
            return std::nullopt;
        e.headerSize = u32(data, e.offset);
        e.bmpWidth = qint32(u32(data, e.offset + 4));
        e.bmpHeight = qint32(u32(data, e.offset + 8));
        e.bmpBitCount = u16(data, e.offset + 14);
        e.compression = u32(data, e.offset + 16);
        e.coloursUsed = u32(data, e.offset + 32);
        file.entries.push_back(e);
    }
    return file;
}

} // namespace arttest
