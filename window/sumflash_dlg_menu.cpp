// The main window's menu: the switch between sum and product, the flash trainer, and the
// About box.
#include "window/sumflash_dlg.h"
#include "window/about_dlg.h"
#include "window/flash_dlg.h"

#include "res/resource.h"

namespace {
constexpr const char16_t* kToggleMode = u"连加∽连乘";
constexpr const char16_t* kFlashTrainer = u"闪电心算(&F)...";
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
    menu->AppendMenu(MF_STRING, IDM_FLASH, kFlashTrainer);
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
    case IDM_FLASH: {
        // The drill waits, as its button would leave it, while the trainer has the screen.
        if (m_runButton.GetDlgCtrlID() == IDC_PAUSE) OnPause();
        CFlashDlg trainer;
        trainer.DoModal();
        break;
    }
    default: CDialog::OnSysCommand(id, lParam);
    }
}
