// Closing a top-level window where a window manager may still hold a click the user gave
// before the close (click-to-focus holds a click on a window until the manager has handled
// it; a window unmapped meanwhile loses it). The window stays until the manager has handed
// such clicks on, and every click that reaches it once it is closing goes to the window
// beneath, as if the window had gone at once.
#pragma once

#include <QWidget>

#include <functional>

namespace platform::detail {

// Hides `window` through `hide`: at once where nothing can be held, else once the manager
// has caught up. Meanwhile the window takes no keys. A second call while one is pending
// does nothing.
void Dismiss(QWidget& window, std::function<void()> hide);

// Calls `then` once a pending Dismiss of `window` has hidden it (or the window is gone); at
// once when none is pending.
void AfterDismissal(QWidget& window, std::function<void()> then);

}  // namespace platform::detail
