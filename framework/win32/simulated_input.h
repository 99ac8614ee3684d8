// For tests: a user's input delivered as the system delivers it, so the controls raise
// their own notifications.
#pragma once

#include "framework/backend.h"

#include <string_view>

namespace platform::win32 {

// BM_CLICK: the button's press and release, and its BN_CLICKED.
void ClickButton(detail::Window& button);
// Focus, all text selected, then one WM_CHAR per character (a backspace for an empty text).
void TypeInto(detail::Window& edit, std::u16string_view text);
// GetFocus is this control.
bool HasKeyboardFocus(const detail::Window& control);

}  // namespace platform::win32
