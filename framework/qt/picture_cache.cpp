#include "framework/qt/picture_cache.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <QPaintEngine>
#include <QPainter>

#include <QPixmap>

#include <map>
#include <utility>

namespace platform {
namespace {

QByteArray Bytes(std::span<const unsigned char> data)
{
    return QByteArray::fromRawData(reinterpret_cast<const char*>(data.data()), qsizetype(data.size()));
}

QImage Decode(std::span<const unsigned char> data)
{
    if (data.empty()) return {};
    return QImage::fromData(Bytes(data)).convertToFormat(QImage::Format_RGB32);
}

// The header's size, without decoding the pixels.
QSize PictureSize(std::span<const unsigned char> data)
{
    if (data.empty()) return {};
    QByteArray bytes = Bytes(data);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return reader.canRead() ? reader.size() : QSize();
}

// A target's density: the engine's device is the real one, also when a widget's painting is
// redirected.
qreal TargetRatio(const QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

}  // namespace

backend::Picture::Picture(std::span<const unsigned char> data, std::span<const unsigned char> dense, QSize size)
    : m_data(data), m_dense(dense), m_size(size)
{
}

const QImage& backend::Picture::ImageFor(qreal ratio) const
{
    if (ratio >= 1.5 && !m_dense.empty()) {
        if (!m_denseDecoded) {
            m_denseImage = Decode(m_dense);
            m_denseImage.setDevicePixelRatio(2.0);
            m_denseDecoded = true;
        }
        if (!m_denseImage.isNull()) return m_denseImage;
    }
    if (!m_plainDecoded) {
        m_plain = Decode(m_data);
        m_plainDecoded = true;
    }
    return m_plain;
}

std::shared_ptr<const backend::Picture> detail::SharePicture(std::span<const unsigned char> data,
                                                             std::span<const unsigned char> dense)
{
    // Resources are static data: their address names them for the program's lifetime.
    static std::map<const unsigned char*, std::shared_ptr<const backend::Picture>> pictures;
    if (data.empty()) return nullptr;
    auto& picture = pictures[data.data()];
    if (!picture) {
        const QSize size = PictureSize(data);
        if (size.isEmpty()) return nullptr;
        picture = std::make_shared<const backend::Picture>(data, dense, size);
    }
    return picture;
}

void detail::CopyPicture(QPainter& target, const backend::Picture& picture, const QRect& source, const QPoint& place,
                         const QRegion& area)
{
    // Only what the picture has is copied; nothing is scaled to fill the target.
    const QRect available = source.intersected(QRect(QPoint(), picture.Size()));
    if (available.isEmpty()) return;
    const QPoint offset = place - source.topLeft();
    const QImage& image = picture.ImageFor(TargetRatio(target));
    if (image.isNull()) return;
    const qreal scale = image.devicePixelRatio();
    QRegion wanted(available.translated(offset));
    if (!area.isEmpty()) wanted &= area;
    // One rectangle at a time, each clipped to itself: the painter copies it as a block,
    // where the whole region as one clip would take its slower general path.
    for (const QRect& r : wanted) {
        target.save();
        target.setClipRect(r, Qt::IntersectClip);
        const QRect from = r.translated(-offset);
        target.drawImage(QRectF(r), image, QRectF(from.x() * scale, from.y() * scale, from.width() * scale, from.height() * scale));
        target.restore();
    }
}

void detail::TilePicture(QPainter& target, const backend::Picture& picture, const QRect& rect, const QRegion& area)
{
    const qreal ratio = TargetRatio(target);
    // Made once per picture and density: a tile drawn under every change of a flash round.
    static std::map<std::pair<const backend::Picture*, qreal>, QPixmap> tiles;
    QPixmap& tile = tiles[{&picture, ratio}];
    if (tile.isNull()) {
        const QImage& image = picture.ImageFor(ratio);
        if (image.isNull()) return;
        tile = QPixmap::fromImage(image);
    }
    target.save();
    if (!area.isEmpty()) target.setClipRegion(area, Qt::IntersectClip);
    target.drawTiledPixmap(QRectF(rect), tile, QPointF(rect.topLeft()));
    target.restore();
}

}  // namespace platform
