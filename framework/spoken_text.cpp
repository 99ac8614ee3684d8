#include "framework/spoken_text.h"

namespace platform::detail {

std::u16string_view SpokenText(std::u16string_view text)
{
    // The dialog's blanks: ASCII space, tab and line breaks, and the ideographic space.
    constexpr std::u16string_view blanks = u" \t\r\n\u3000";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::u16string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace platform::detail
