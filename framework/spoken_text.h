// What a screen reader reads for a control's text, the same on every backend.
#pragma once

#include <string_view>

namespace platform::detail {

// The text without the blanks around it: a field kept blank with spaces reads as nothing,
// not as "space space".
std::u16string_view SpokenText(std::u16string_view text);

}  // namespace platform::detail
