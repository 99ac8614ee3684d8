// Messages to a window's object, for the core: the edge and the timer service use these.
#pragma once

#include "framework/window.h"
#include "framework/wintypes.h"

namespace platform::detail {

// Sends a message to the window's object; no-op for a window without one.
LRESULT Send(Window* window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);

// Tells the dialog that owns `control` about a notification from it, unless the dialog
// is exchanging data with its controls.
void Notify(Window& control, WORD code);

}  // namespace platform::detail
