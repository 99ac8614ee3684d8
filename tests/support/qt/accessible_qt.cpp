/*
 * Reads a window's accessible name and description through the interface Qt offers assistive
 * tools, so a test gets the text a screen reader would be given.
 */
#include "tests/support/accessible.h"

#include "framework/qt/bound_window.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

namespace accessible {

namespace {
std::u16string Text(platform::detail::Window& window, QAccessible::Text kind)
{
    // Null when Qt has no accessible interface for the widget; the caller then gets an empty text.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&platform::detail::Widget(window));
    return face ? face->text(kind).toStdU16String() : std::u16string();
}
}  // namespace

std::u16string Name(platform::detail::Window& window) { return Text(window, QAccessible::Name); }
std::u16string Description(platform::detail::Window& window) { return Text(window, QAccessible::Description); }

}  // namespace accessible
