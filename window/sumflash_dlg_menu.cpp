// The main window's menu: the switch between sum and product, and the About box.
#include "window/sumflash_dlg.h"
#include "window/about_dlg.h"

#include "res/resource.h"

namespace {
constexpr const char16_t* kToggleMode = u"连加∽连乘";
// Window-menu ids carry flags in their low four bits.
constexpr UINT kCommandMask = 0xFFF0;
}  // namespace

void CSumflashDlg::AddWindowMenuEntries()
{
    CMenu* menu = GetSystemMenu(FALSE);
    if (!menu) return;
    CString about;
    about.LoadString(IDS_ABOUTBOX);
    if (about.IsEmpty()) return;
    menu->AppendMenu(MF_STRING, IDM_TOGGLEMODE, kToggleMode);
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
}

void CSumflashDlg::OnSysCommand(UINT id, LPARAM lParam)
{
    switch (id & kCommandMask) {
    case IDM_ABOUTBOX: {
        CAboutDlg about;
        about.DoModal();
        break;
    }
    case IDM_TOGGLEMODE: m_bAdd = !m_bAdd; break;
    default: CDialog::OnSysCommand(id, lParam);
    }
}
