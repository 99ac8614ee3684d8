// The Qt side of a window: each widget carries the framework's Window, and finds it again.
#pragma once

#include "framework/window.h"
#include "framework/wintypes.h"

#include <QWidget>

namespace platform::detail {

// A Window whose native side is `widget`, findable from the widget while it lives.
class BoundWindow : public Window {
public:
    BoundWindow(QWidget& widget, WindowKind kind, int id, DWORD style);
    ~BoundWindow();
};

inline QWidget& Widget(const Window& window)
{
    return *static_cast<QWidget*>(window.Native());
}

// The window a widget carries, if any.
Window* WindowOf(const QWidget* widget);

}  // namespace platform::detail
