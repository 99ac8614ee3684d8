#include "tests/support/painted.h"

#include "framework/wnd.h"

namespace painted {
namespace win32 {
// print_client_win32.cpp, the one file here that includes windows.h.
std::vector<std::uint32_t> PrintClient(platform::detail::Window& control, int& width, int& height);
}  // namespace win32

Picture Control(CWnd& control)
{
    Picture picture;
    picture.pixels = win32::PrintClient(*control.m_hWnd, picture.width, picture.height);
    return picture;
}

}  // namespace painted
