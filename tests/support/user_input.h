// A user's input into a control, as each backend's toolkit delivers it: a real click, and
// real typing that raises the edit's own notifications.
#pragma once

#include <string_view>

class CWnd;

namespace user_input {

void Click(CWnd& button);
// Gives the edit the focus and types `text` over its whole content; an empty text erases it.
void Type(CWnd& edit, std::u16string_view text);
// Gives the combo box the focus and picks its item `index`, as a user does.
void Choose(CWnd& combo, int index);
// A key pressed and released where the window's keyboard focus is, as the toolkit routes it.
void PressKey(CWnd& window, unsigned virtualKey);
// Whether the control is the one its window's keys go to.
bool HasFocus(const CWnd& control);
// Whether all of the edit's text is selected, so that typing replaces it.
bool WholeTextSelected(const CWnd& edit);
// Waits for the next event the toolkit gets (a timer's wake-up among them) and delivers it.
void WaitForEvents();
// Lets the window system deliver what it has queued for the program's windows, such as the
// new size of a window gone full screen.
void Settle();

}  // namespace user_input
