// Where the backend hands the toolkit's events to the core: each becomes the window's
// message here. A fault in a handler stops at this edge: it is reported to the user and
// the program goes on, with the dispatch state as it was before the event.
// Free of the framework's Windows-like names, as backend.h is.
#pragma once

#include "framework/backend.h"

namespace platform::edge {

using detail::Window;

// A dialog's paint: WM_PAINT, with the background erased once.
void Paint(Window& dialog, backend::Painter& painter);
// The close box: WM_CLOSE.
void Close(Window& dialog);
enum class DialogKey { Cancel,
                       Ok,
                       Help };  // Esc, Enter, F1
void Key(Window& dialog, DialogKey key);
// A button click (BN_CLICKED) and a user's edit (EN_UPDATE), told to the control's dialog.
void Clicked(Window& control);
void Edited(Window& control);
// The user's choice of another item in a combo box: CBN_SELCHANGE.
void SelectionChanged(Window& control);
// A double-click on a static control with SS_NOTIFY: STN_DBLCLK.
void DoubleClicked(Window& control);
// A function key from F2 to F12 in the dialog, whichever control has the focus: WM_KEYDOWN
// to the dialog, wParam the virtual key (VK_F1 + n - 1 for Fn).
void FunctionKey(Window& dialog, unsigned virtualKey);
// The dialog's client area, in pixels, after a change of size: WM_SIZE.
void Resized(Window& dialog, int width, int height);
// A window-menu choice: WM_SYSCOMMAND.
void MenuChoice(Window& window, unsigned id);
// Right-click, the Menu key or Shift+F10: pops up the window's menu, if it has one.
void ShowWindowMenu(Window& dialog, int x, int y);

// What a static control draws with, as its dialog's WM_CTLCOLOR handler sets it.
struct StaticLook {
    const BrushData* brush = nullptr;  // null or hollow: no background
    const backend::NativeFont* font = nullptr;  // null: the dialog's font
    std::uint32_t textColour = 0;
    std::uint32_t backColour = 0;
    bool opaqueText = true;
};
StaticLook ControlLook(Window& control, backend::Painter& painter, std::uint32_t textColour, std::uint32_t backColour);

// The wake-up backend::ArmWakeUpAt asked for: delivers the timer ticks that are due.
void WakeUp();

// Runs `handler` for one toolkit event; a fault it raises is reported and ends there.
void Guarded(const std::function<void()>& handler);

}  // namespace platform::edge
