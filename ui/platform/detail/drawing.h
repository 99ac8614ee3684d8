// What the drawing objects hold on the Qt side.
#pragma once

#include "ui/platform/detail/picture_cache.h"
#include "ui/platform/gdi.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <memory>

namespace platform::detail {

struct FontData {
    QFont font;
    LOGFONT logFont;
};

struct BitmapData {
    std::shared_ptr<const SharedPicture> picture;
};

struct DcState {
    QPainter* painter = nullptr;  // null: draws nothing
    QRegion area;                 // what this paint repaints; empty: everything
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;  // memory contexts
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

inline QColor ToQColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF ToColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// The brush default processing hands a control: the dialog's face colour.
HBRUSH DialogBrush();

}  // namespace platform::detail

// The handle types are opaque to the program; the framework defines them here.
struct IconData {
    QIcon icon;
};

struct BrushData {
    bool hollow = false;
    QColor color;
};
