// Bitmap resources as pictures: each is decoded once, at the density a target asks for, and
// shared by every bitmap loaded from it, as a loaded resource stays mapped.
#pragma once

#include "framework/backend.h"

#include <QImage>
#include <QRect>
#include <QRegion>

#include <memory>
#include <span>

class QPainter;

namespace platform::backend {

struct Picture {
    Picture(std::span<const unsigned char> data, std::span<const unsigned char> dense, QSize size);

    // In device-independent pixels, as the plain file's header gives it.
    QSize Size() const { return m_size; }
    // The image a target of `ratio` draws: the dense file's, two image pixels to one
    // device-independent pixel, for a dense target; else the plain one. Decoded on first
    // use; null if that file does not decode.
    const QImage& ImageFor(qreal ratio) const;
    bool Decoded(bool dense) const { return dense ? m_denseDecoded : m_plainDecoded; }

private:
    std::span<const unsigned char> m_data;
    std::span<const unsigned char> m_dense;
    QSize m_size;
    mutable QImage m_plain, m_denseImage;
    mutable bool m_plainDecoded = false, m_denseDecoded = false;
};

}  // namespace platform::backend

namespace platform::detail {

// The one picture of the bitmap file `data` (with its dense variant `dense`, if any); null
// if `data` is not a picture.
std::shared_ptr<const backend::Picture> SharePicture(std::span<const unsigned char> data,
                                                     std::span<const unsigned char> dense);

// Copies `source` (device-independent pixels of the picture) to `place`, only where `area`
// (the region being repainted; empty: everywhere) covers it.
void CopyPicture(QPainter& target, const backend::Picture& picture, const QRect& source, const QPoint& place,
                 const QRegion& area);

// Fills `rect` with the picture repeated from the target's origin, where `area` covers it.
void TilePicture(QPainter& target, const backend::Picture& picture, const QRect& rect, const QRegion& area);

}  // namespace platform::detail
