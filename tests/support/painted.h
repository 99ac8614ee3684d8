// A control as it paints itself, read back pixel by pixel on either backend: Qt grabs the
// widget; on Windows the control paints into a bitmap (WM_PRINTCLIENT).
#pragma once

#include <cstdint>
#include <vector>

class CWnd;

namespace painted {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0x00RRGGBB, row by row from the top
    std::uint32_t At(int x, int y) const { return pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)]; }
};

Picture Control(CWnd& control);

}  // namespace painted
