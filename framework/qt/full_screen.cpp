// A control's place and a dialog over the whole screen, for the Qt backend.
#include "framework/backend.h"
#include "framework/qt/bound_window.h"

#include <QVariant>
#include <QWidget>

namespace platform::backend {

namespace {
// The place and fixed size a dialog had before it went full screen.
constexpr const char* kNormalGeometry = "sumflashNormalGeometry";
}  // namespace

void PlaceControl(Window& control, const PixelRect& rect)
{
    detail::Widget(control).setGeometry(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
}

void SetFullScreen(Window& dialog, bool fullScreen)
{
    QWidget& w = detail::Widget(dialog);
    // Kept here, not in Qt's window state, which a later resize of the window clears.
    if (fullScreen == w.property(kNormalGeometry).isValid()) return;
    if (fullScreen) {
        // A template's dialog has a fixed size, which a full screen would not get past.
        w.setProperty(kNormalGeometry, w.geometry());
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The new size comes from the window system, as a resize event: WM_SIZE.
        w.showFullScreen();
        return;
    }
    const QRect normal = w.property(kNormalGeometry).toRect();
    w.setProperty(kNormalGeometry, QVariant());
    w.showNormal();
    w.setFixedSize(normal.size());
}

}  // namespace platform::backend
