// What the tests ask of a window's HWND beyond simulated input; these files include
// windows.h, so they see the framework only through the seam's window type.
#pragma once

namespace platform::detail {
class Window;
}

namespace user_input {

// EM_GETSEL spans the edit's whole text.
bool WholeTextSelectedIn(const platform::detail::Window& edit);

}  // namespace user_input
