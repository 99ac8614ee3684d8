// The real main window for every suite, on either backend: created modelessly on the manual
// clock with a fresh generator, read and worked through the framework and user_input only.
// The Qt suites reach its widgets through tests/support/qt/widgets.h.
#pragma once

#include "app/sumflash_app.h"
#include "drill/crt_random.h"
#include "window/sumflash_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/user_input.h"
#include "framework/testing.h"

#include <memory>
#include <string>

class MainWindowHarness : public CSumflashDlg {
public:
    using CSumflashDlg::m_bAdd;
    using CSumflashDlg::m_nAnswerTime;
    using CSumflashDlg::m_nCount;
    using CSumflashDlg::m_nMaxValue;
    using CSumflashDlg::m_nNum;
    using CSumflashDlg::m_nResult;
    using CSumflashDlg::m_nShowTime;
    using CSumflashDlg::m_pFont;

    // A fresh program: the generator at its first state, the clock at 0.
    static void PrepareProgramStart()
    {
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        CrtSrand(1);
    }

    bool Start() { return Create(IDD_SUMFLASH_DIALOG) != FALSE; }

    // A fresh program's main window; null when it could not be made, or the program's
    // application object is not the application (naming it also links it in, as main() does).
    template <class Harness = MainWindowHarness>
    static std::unique_ptr<Harness> StartFresh()
    {
        if (AfxGetApp() != &theApp) return nullptr;
        PrepareProgramStart();
        auto dlg = std::make_unique<Harness>();
        if (!dlg->Start()) return nullptr;
        return dlg;
    }

    std::u16string Text(int id) const
    {
        CString text;
        if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
        return std::u16string(text.View());
    }
    std::u16string ButtonText() const
    {
        CString text;
        m_runButton.GetWindowText(text);
        return std::u16string(text.View());
    }
    int ButtonId() const { return m_runButton.GetDlgCtrlID(); }
    std::u16string Result() const { return m_nResult.ToDecimal(); }
    bool Visible(int id) const { return GetDlgItem(id) && GetDlgItem(id)->IsWindowVisible(); }
    // Positions 1 to `count` (the count setting by default) as the number fields show them,
    // joined with spaces.
    std::u16string Numbers(int count = 0) const
    {
        std::u16string joined;
        for (int k = 1; k <= (count ? count : m_nCount); ++k) {
            if (k > 1) joined += u' ';
            joined += Text(IDC_ANSWER + k);
        }
        return joined;
    }
    bool HasFocus(int id) const { return GetDlgItem(id) && user_input::HasFocus(*GetDlgItem(id)); }
    bool WholeTextSelected(int id) const { return GetDlgItem(id) && user_input::WholeTextSelected(*GetDlgItem(id)); }
    // Control `id`'s rectangle in the window's client area.
    CRect ClientRectOf(int id) const
    {
        CRect rect;
        GetDlgItem(id)->GetWindowRect(rect);
        ScreenToClient(rect);
        return rect;
    }

    void ClickRunButton() { user_input::Click(m_runButton); }
    // Replaces a settings field's text by typing, as the user would.
    void Type(int id, std::u16string_view text) { user_input::Type(*GetDlgItem(id), text); }
};
