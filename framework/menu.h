// CMenu: the window menu. Choosing an entry sends WM_SYSCOMMAND with its id.
#pragma once

#include "framework/cstring.h"
#include "framework/wintypes.h"

#include <vector>

class CWnd;
namespace platform::detail {
class Window;
}

class CMenu {
public:
    struct Item {
        UINT flags;  // MF_STRING or MF_SEPARATOR
        UINT id;
        CString text;
    };

    BOOL AppendMenu(UINT flags, UINT_PTR id = 0, const char16_t* text = nullptr);

    // The standard window menu: move and close.
    static CMenu Standard();

private:
    // Gives the window whose menu this is all its entries; the backend shows them.
    void HandToWindow() const;

    std::vector<Item> m_items;
    platform::detail::Window* m_window = nullptr;
    friend class CWnd;
};
