/*
 * Ties a Window to its QWidget through a dynamic property holding a plain pointer: the constructor
 * sets it, the destructor clears it, and WindowOf reads it back.
 */
#include "framework/qt/bound_window.h"

#include <QVariant>

namespace platform::detail {
namespace {
constexpr const char* kWindowProperty = "sumflashWindow";
}

BoundWindow::BoundWindow(QWidget& widget, WindowKind kind, int id, DWORD style) : Window(&widget, kind, id, style)
{
    widget.setProperty(kWindowProperty, QVariant::fromValue(static_cast<void*>(static_cast<Window*>(this))));
}

BoundWindow::~BoundWindow()
{
    Widget(*this).setProperty(kWindowProperty, QVariant());
}

Window* WindowOf(const QWidget* widget)
{
    if (!widget) return nullptr;
    // A widget without the property gives null.
    return static_cast<Window*>(widget->property(kWindowProperty).value<void*>());
}

}  // namespace platform::detail
