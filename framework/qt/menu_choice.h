// How the window-menu choice being delivered now was made: a Move chosen with the mouse may
// be the window manager's pointer move, one chosen from the keyboard is the keyboard move.
#pragma once

namespace platform::detail {

// True while a choice made with the mouse is delivered; false otherwise.
bool MenuChoiceMadeWithPointer();

}  // namespace platform::detail
