/*
 * Collects menu entries and, once a window is attached, hands the backend the whole list again
 * after each append.
 */
#include "framework/menu.h"

#include "framework/backend.h"

BOOL CMenu::AppendMenu(UINT flags, UINT_PTR id, const char16_t* text)
{
    if (flags & MF_SEPARATOR) {
        m_items.push_back({MF_SEPARATOR, 0, CString()});
    } else {
        m_items.push_back({MF_STRING, UINT(id), CString(text ? text : u"")});
    }
    HandToWindow();
    return TRUE;
}

CMenu CMenu::Standard()
{
    CMenu menu;
    menu.AppendMenu(MF_STRING, SC_MOVE, u"移动(&M)");
    menu.AppendMenu(MF_STRING, SC_CLOSE, u"关闭(&C)\tAlt+F4");
    return menu;
}

void CMenu::HandToWindow() const
{
    // Standard fills its menu before any window is attached, so its appends end here.
    if (!m_window) return;
    std::vector<platform::backend::MenuEntry> entries;
    for (const Item& item : m_items) entries.push_back({(item.flags & MF_SEPARATOR) != 0, item.id, item.text.View()});
    platform::backend::SetWindowMenu(*m_window, entries);
}
