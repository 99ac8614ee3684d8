// A group box paints the same frame every time the picture behind it is repainted, so the
// frame is drawn once into a picture of its own and copied from then on.
#include "ui/platform/detail/controls.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionGroupBox>

namespace platform::detail {
namespace {

// Qt's rasterizer hands a scaled fill taller than about a hundred device rows to its global
// thread pool; the style stretches its frame picture along every side. Drawn in bands of
// fewer rows, the frame stays on this thread and the program starts no worker threads.
constexpr int kBandDeviceRows = 48;

}  // namespace

QString GroupBoxWidget::FrameKey() const
{
    return QStringLiteral("%1x%2@%3|%4|%5|%6|%7|%8")
        .arg(width())
        .arg(height())
        .arg(devicePixelRatioF())
        .arg(isEnabled())
        .arg(palette().cacheKey())
        .arg(font().key(), style()->name(), title());
}

void GroupBoxWidget::paintEvent(QPaintEvent*)
{
    const QString key = FrameKey();
    if (key != m_frameKey || m_frame.isNull()) {
        const qreal ratio = devicePixelRatioF();
        m_frame = QPixmap(size() * ratio);
        m_frame.setDevicePixelRatio(ratio);
        m_frame.fill(Qt::transparent);
        QStyleOptionGroupBox option;
        initStyleOption(&option);
        QPainter painter(&m_frame);
        const int band = std::max(1, int(kBandDeviceRows / ratio));
        for (int top = 0; top < height(); top += band) {
            painter.setClipRect(QRect(0, top, width(), band));
            style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
        }
        m_frameKey = key;
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_frame);
}

}  // namespace platform::detail
