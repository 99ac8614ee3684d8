// The combo box's items and the check box's check, over the backend.
#include "framework/backend.h"
#include "framework/wnd.h"

int CButton::GetCheck() const
{
    // The && binds before the ?:, so a button without a window reads as unchecked.
    return m_hWnd && platform::backend::IsChecked(*m_hWnd) ? BST_CHECKED : BST_UNCHECKED;
}

void CButton::SetCheck(int check)
{
    if (m_hWnd) platform::backend::SetChecked(*m_hWnd, check == BST_CHECKED);
}

int CComboBox::AddString(const char16_t* text)
{
    if (!m_hWnd) return CB_ERR;
    platform::backend::AddListItem(*m_hWnd, text ? text : u"");
    // The count before the increment is the new item's zero-based index.
    return m_count++;
}

int CComboBox::GetCurSel() const
{
    return m_hWnd ? platform::backend::SelectedListItem(*m_hWnd) : CB_ERR;
}

int CComboBox::SetCurSel(int index)
{
    if (!m_hWnd) return CB_ERR;
    // An index outside 0 to m_count - 1 reaches the backend as -1 and returns CB_ERR, even if the
    // caller passed -1.
    const bool inRange = index >= 0 && index < m_count;
    platform::backend::SelectListItem(*m_hWnd, inRange ? index : -1);
    return inRange ? index : CB_ERR;
}

int CComboBox::GetCount() const
{
    return m_count;
}
