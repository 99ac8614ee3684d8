// What the drawing objects hold: the program's description, and the backend's resolved
// object behind it.
#pragma once

#include "framework/backend.h"
#include "framework/gdi.h"

#include <memory>

namespace platform::detail {

struct FontData {
    LOGFONT logFont;
    std::shared_ptr<const backend::NativeFont> native;
};

struct BitmapData {
    std::shared_ptr<const backend::Picture> picture;
};

struct DcState {
    backend::Painter* painter = nullptr;  // null: draws nothing
    CFont* font = nullptr;
    CBitmap* bitmap = nullptr;  // memory contexts
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

}  // namespace platform::detail
