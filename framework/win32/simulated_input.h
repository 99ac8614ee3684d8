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
// Focus, the item selected, and the CBN_SELCHANGE the list sends when a user picks one.
void ChooseItem(detail::Window& combo, int index);
// WM_KEYDOWN and WM_KEYUP to the focused window, through the dialog manager as a message loop
// hands them on, with the WM_CHAR they make.
void PressKey(unsigned virtualKey);
// Waits for the thread's next message, then dispatches every one queued, as a message loop would.
void WaitForMessages();
// GetFocus is this control.
bool HasKeyboardFocus(const detail::Window& control);

}  // namespace platform::win32
