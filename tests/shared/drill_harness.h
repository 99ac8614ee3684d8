// The real main window for the suites of both backends: created modelessly on the manual
// clock with a fresh generator, read and worked through the framework and user_input only.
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
#include <vector>

class DrillHarness : public CSumflashDlg {
public:
    using CSumflashDlg::m_nResult;
    using CSumflashDlg::m_nShowTime;

    // Null when the window could not be made, or the program's application object is not
    // the application (naming it also links it in, as main() does).
    template <class Harness = DrillHarness>
    static std::unique_ptr<Harness> StartFresh()
    {
        if (AfxGetApp() != &theApp) return nullptr;
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        CrtSrand(1);
        auto dlg = std::make_unique<Harness>();
        if (!dlg->Create(IDD_SUMFLASH_DIALOG)) return nullptr;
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
    bool Visible(int id) const { return GetDlgItem(id) && GetDlgItem(id)->IsWindowVisible(); }
    // Positions 1 to `count` as the number fields show them, joined with spaces.
    std::u16string Numbers(int count = 4) const
    {
        std::u16string joined;
        for (int k = 1; k <= count; ++k) {
            if (k > 1) joined += u' ';
            joined += Text(IDC_ANSWER + k);
        }
        return joined;
    }
    bool HasFocus(int id) const { return GetDlgItem(id) && user_input::HasFocus(*GetDlgItem(id)); }

    void ClickRunButton() { user_input::Click(m_runButton); }
    void Type(int id, std::u16string_view text) { user_input::Type(*GetDlgItem(id), text); }
};

inline std::vector<std::u16string> MessageTexts(const platform::RecordingPresenter& boxes)
{
    std::vector<std::u16string> texts;
    for (const auto& box : boxes.shown) texts.emplace_back(box.text.View());
    return texts;
}
