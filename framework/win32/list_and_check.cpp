// The combo box's items and the check box's check, for the Win32 backend.
#include "framework/win32/native.h"

#include <string>

namespace platform::backend {

using namespace platform::win32;

void AddListItem(Window& combo, std::u16string_view text)
{
    // The view need not end in a null, which the message expects; the copy adds one, unit for
    // unit, as both character types are 16 bits here.
    const std::wstring item(text.begin(), text.end());
    SendMessageW(Hwnd(combo), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void SelectListItem(Window& combo, int index)
{
    // An index of -1 clears the selection, matching what SelectedListItem returns for none.
    SendMessageW(Hwnd(combo), CB_SETCURSEL, WPARAM(index), 0);
}

int SelectedListItem(const Window& combo)
{
    const LRESULT index = SendMessageW(Hwnd(combo), CB_GETCURSEL, 0, 0);
    return index == CB_ERR ? -1 : int(index);
}

void SetChecked(Window& box, bool checked)
{
    SendMessageW(Hwnd(box), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool IsChecked(const Window& box)
{
    // A third, indeterminate state would read as unchecked.
    return SendMessageW(Hwnd(box), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

}  // namespace platform::backend
