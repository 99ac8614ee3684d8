// A control's place, a dialog over the whole screen and the screen's refresh rate, for the
// Qt backend.
#include "framework/backend.h"
#include "framework/qt/bound_window.h"
#include "framework/qt/controls.h"

#include <QScreen>
#include <QVariant>

#include <cmath>
#include <QWidget>

namespace platform::backend {

namespace {
// The place and the size limits a dialog had before it went full screen.
constexpr const char* kNormalGeometry = "sumflashNormalGeometry";
constexpr const char* kNormalMinimum = "sumflashNormalMinimum";
constexpr const char* kNormalMaximum = "sumflashNormalMaximum";
}  // namespace

void PlaceWindow(Window& window, const PixelRect& rect)
{
    QWidget& w = detail::Widget(window);
    const QRect place(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    if (window.Kind() == detail::WindowKind::ComboBox) {
        static_cast<detail::ComboWidget&>(w).Place(place);
        return;
    }
    if (!w.isWindow()) {
        w.setGeometry(place);
        return;
    }
    // The frame is the window manager's: the client area is what is left inside it.
    const QSize frame = w.frameGeometry().size() - w.size();
    w.move(rect.left, rect.top);
    w.resize(rect.right - rect.left - frame.width(), rect.bottom - rect.top - frame.height());
}

void SetFullScreen(Window& dialog, bool fullScreen)
{
    QWidget& w = detail::Widget(dialog);
    // Kept here, not in Qt's window state, which a later resize of the window clears.
    if (fullScreen == w.property(kNormalGeometry).isValid()) return;
    if (fullScreen) {
        // A template's dialog has a fixed or a least size, which a full screen must get past.
        w.setProperty(kNormalGeometry, w.geometry());
        w.setProperty(kNormalMinimum, w.minimumSize());
        w.setProperty(kNormalMaximum, w.maximumSize());
        w.setMinimumSize(0, 0);
        w.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        // The new size comes from the window system, as a resize event: WM_SIZE.
        w.showFullScreen();
        return;
    }
    const QRect normal = w.property(kNormalGeometry).toRect();
    w.setProperty(kNormalGeometry, QVariant());
    w.showNormal();
    w.setMinimumSize(w.property(kNormalMinimum).toSize());
    w.setMaximumSize(w.property(kNormalMaximum).toSize());
    // The place too: the window manager keeps only the size of a window leaving full screen.
    w.setGeometry(normal);
}

int WindowDpi(const Window&)
{
    return 96;
}

int RefreshMilliHz(const Window& window)
{
    const QScreen* screen = detail::Widget(window).screen();
    const double hz = screen ? screen->refreshRate() : 0.0;
    return hz > 0 ? int(std::lround(hz * 1000)) : 0;
}

}  // namespace platform::backend
