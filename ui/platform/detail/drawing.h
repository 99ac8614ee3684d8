// What the drawing objects hold on the Qt side.
#pragma once

#include "ui/platform/gdi.h"

#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPainter>

#include <span>

namespace platform::detail {

struct FontData {
    QFont font;
    LOGFONT logFont;
};

struct BitmapData {
    QImage image;                          // one image pixel per device-independent pixel
    std::span<const unsigned char> file2x;  // the same picture at twice the density, if any
};

struct DcState {
    QPainter* painter = nullptr;  // null: draws nothing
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
