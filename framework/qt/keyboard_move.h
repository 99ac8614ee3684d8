// Moving a window from the keyboard, for when no window manager moves it: the arrow keys
// move it, Enter keeps the new place, Esc puts it back.
#pragma once

#include <QKeyEvent>
#include <QPoint>
#include <QWidget>

#include <optional>

namespace platform::detail {

class KeyboardMove {
public:
    explicit KeyboardMove(QWidget& window) : m_window(window) {}

    void Begin();
    // True when the move took the key: every key belongs to it until it ends.
    bool HandleKey(const QKeyEvent& event);

private:
    QWidget& m_window;
    std::optional<QPoint> m_origin;
};

}  // namespace platform::detail
