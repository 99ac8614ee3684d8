/*
 * Steps a window about with the arrow keys while it holds the keyboard grab. The stored origin
 * also marks a move as running: Begin sets it, and HandleKey refuses keys without it.
 */
#include "framework/qt/keyboard_move.h"

namespace platform::detail {
namespace {
// How far one arrow key moves the window.
constexpr int kMoveStep = 8;
}  // namespace

void KeyboardMove::Begin()
{
    m_origin = m_window.pos();
    m_window.grabKeyboard();
}

bool KeyboardMove::HandleKey(const QKeyEvent& event)
{
    if (!m_origin) return false;
    switch (event.key()) {
    case Qt::Key_Left: m_window.move(m_window.pos() + QPoint(-kMoveStep, 0)); break;
    case Qt::Key_Right: m_window.move(m_window.pos() + QPoint(kMoveStep, 0)); break;
    case Qt::Key_Up: m_window.move(m_window.pos() + QPoint(0, -kMoveStep)); break;
    case Qt::Key_Down: m_window.move(m_window.pos() + QPoint(0, kMoveStep)); break;
    // The origin must be read here, before the shared ending clears it.
    case Qt::Key_Escape: m_window.move(*m_origin); [[fallthrough]];
    case Qt::Key_Return:
    case Qt::Key_Enter:
        m_origin.reset();
        m_window.releaseKeyboard();
        break;
    default: break;
    }
    return true;
}

}  // namespace platform::detail
