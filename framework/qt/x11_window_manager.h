// What the framework asks an X11 window manager that Qt does not ask it itself: the frame a
// window will get before it is mapped, and a round trip that shows the manager has handled
// everything the user did before it. Without X11 or without a manager each answers at once.
#pragma once

#include <QMargins>
#include <QObject>
#include <QWidget>

#include <functional>
#include <optional>

namespace platform::detail {

// The frame the window manager will put around the top-level `window`, created but not yet
// mapped (left, top, right, bottom); nullopt when no manager answers. Waits for the answer,
// briefly. (Not through winId(): a native window asked for that way makes its owner's
// controls native too.)
std::optional<QMargins> EstimateFrameMargins(QWidget& window);

// The frame of the mapped top-level `window` as the X server has it now (Qt's own view of a
// window the program has just moved may lag behind); nullopt without X11 or a frame.
std::optional<QRect> ServerFrameGeometry(const QWidget& window);

// Calls `then` once the window manager has handled all that reached it before this call,
// clicks it holds for its click-to-focus included; at once when there is nothing to wait
// for. `then` is not called once `context` is gone.
void AfterWindowManager(QWidget& window, QObject* context, std::function<void()> then);

// A click the program took while a window went, on the screen in device-independent pixels.
struct HeldClick {
    bool press;
    QPoint global;
    Qt::MouseButton button;
};

// Hides the top-level `window` through `hide` so that no click is lost to the window
// manager. While the manager holds a click for the window (click-to-focus), the window
// stays, so the click still reaches it. While the window and then the manager's frame
// around it go, the program holds the pointer: a click on the frame's place comes to
// `held` instead of the manager. At once, and without more, where there is nothing to wait
// for. `hide` is not called once `context` is gone; `held` may be called after that.
void HideHoldingClicks(QWidget& window, QObject* context, std::function<void()> hide,
                       std::function<void(const HeldClick&)> held);

}  // namespace platform::detail
