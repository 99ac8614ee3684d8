// What a window shows on the screen, grabbed as the user would see it, on either backend.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform::detail {
class Window;
}

namespace screen {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;  // 0xRRGGBB, row by row
    std::uint32_t At(int x, int y) const { return rgb[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

// Runs the paints the window has pending, then grabs its client area as it stands: nothing
// is repainted for the grab, so what a paint left out shows as it was left.
Image GrabClient(platform::detail::Window& window);
// Repaints the whole window and its controls from scratch, now.
void RepaintAll(platform::detail::Window& window);
// The tip the control shows while the pointer rests on it, as the toolkit holds it.
std::u16string ToolTip(platform::detail::Window& control);

}  // namespace screen
