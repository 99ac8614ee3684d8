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

    // Shows the menu at a screen position; a choice reaches `owner` as WM_SYSCOMMAND.
    void Popup(CWnd* owner, int x, int y) const;

private:
    std::vector<Item> m_items;
    // The window whose menu this is; its entries also go to the system's menu, if it has one.
    platform::detail::Window* m_window = nullptr;
    friend class CWnd;
};
