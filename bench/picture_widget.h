// The floor of every repaint: a widget that draws the background picture, decoded once,
// with one call.
#pragma once

#include <QPainter>
#include <QPixmap>
#include <QWidget>

#include <utility>

namespace bench {

template <class Base = QWidget>
class PictureWidget : public Base {
public:
    explicit PictureWidget(QPixmap picture) : m_picture(std::move(picture)) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
};

}  // namespace bench
