// What the platform's accessibility layer gives a screen reader for a window, on either
// backend: Qt's accessible interface, or the object Windows' WM_GETOBJECT hands out.
#pragma once

#include <string>

namespace platform::detail {
class Window;
}

namespace accessible {

std::u16string Name(platform::detail::Window& window);
std::u16string Description(platform::detail::Window& window);

}  // namespace accessible
