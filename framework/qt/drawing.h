// What the drawing handles hold on the Qt side.
#pragma once

#include "framework/backend.h"
#include "framework/gdi_data.h"
#include "framework/qt/picture_cache.h"
#include "framework/wintypes.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QRegion>

#include <span>

namespace platform::backend {

struct Painter {
    explicit Painter(QPainter& p, QRegion repainted = QRegion()) : painter(p), area(std::move(repainted)) {}
    QPainter& painter;
    QRegion area;  // what this paint repaints; empty: everything
};

struct NativeFont {
    QFont font;
};

}  // namespace platform::backend

namespace platform::detail {

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The brush default processing hands a control: the dialog's face colour.
const BrushData* DialogBrush();

}  // namespace platform::detail

// The handle types are opaque to the program; the backend defines them here.
struct IconData {
    QIcon icon;
};

struct BrushData {
    bool hollow = false;
    QColor color;
};
