// The one rule by which a single-line static control fits text wider than itself.
#include "framework/edge.h"

#include "framework/window.h"
#include "framework/wintypes.h"

#include <algorithm>

namespace platform::edge {

bool FitsTextToOneLine(const Window& control)
{
    const std::uint32_t type = control.Style() & SS_TYPEMASK;
    return control.Kind() == WindowKind::Static && (control.Style() & SS_CENTERIMAGE) &&
           (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT);
}

FittedText FitText(std::u16string_view text, int width, int height, int pixelSize,
                   const std::function<TextExtent(int pixelSize, std::u16string_view text)>& measure)
{
    const int full = std::max(1, pixelSize);
    for (int size = full; size >= 1; --size) {
        if (measure(size, text).width > width) continue;
        // A font shrunk below readable is worse than two lines; the full size always stands.
        if (size >= kSmallestReadablePixels || size == full) return {size, std::u16string(text), false};
        break;
    }
    const std::size_t half = (text.size() + 1) / 2;
    std::u16string twoLines(text.substr(0, half));
    twoLines += u'\n';
    twoLines += text.substr(half);
    int size = full;
    for (; size > 1; --size) {
        const TextExtent needed = measure(size, twoLines);
        if (needed.width <= width && needed.height <= height) break;
    }
    return {size, std::move(twoLines), true};
}

}  // namespace platform::edge
