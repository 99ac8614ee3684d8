// The flash trainer on its real window for the shared suites, on the manual clock: started
// on a data folder of its own, its texts and places read, its controls worked as a user does.
#pragma once

#include "app/sumflash_app.h"
#include "window/flash_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/data_folder.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/user_input.h"
#include "framework/testing.h"

#include <memory>
#include <string>
#include <vector>

class FlashHarness : public CFlashDlg {
public:
    // On a data folder of its own, empty: nothing kept from an earlier case.
    static std::unique_ptr<FlashHarness> StartFresh()
    {
        s_data.reset();
        s_data = std::make_unique<TemporaryDataFolder>();
        return StartAgain();
    }
    // On the same data folder as the trainer before it.
    static std::unique_ptr<FlashHarness> StartAgain()
    {
        if (AfxGetApp() != &theApp) return nullptr;
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        auto dlg = std::make_unique<FlashHarness>();
        if (!dlg->Create(IDD_FLASH_DIALOG)) return nullptr;
        dlg->ShowWindow(SW_SHOWNORMAL);  // as DoModal shows it
        return dlg;
    }

    std::u16string Text(int id) const
    {
        CString text;
        if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
        return std::u16string(text.View());
    }
    std::u16string Caption() const
    {
        CString text;
        GetWindowText(text);
        return std::u16string(text.View());
    }
    CRect Place(int id) const
    {
        CRect place;
        GetDlgItem(id)->GetWindowRect(&place);
        ScreenToClient(&place);
        return place;
    }
    CRect Client() const
    {
        CRect client;
        GetClientRect(&client);
        return client;
    }
    // The keys and the double-click as the backends hand them on, then the new size.
    void PressF11()
    {
        SendMessage(WM_KEYDOWN, VK_F11, 1);
        user_input::Settle();
    }
    void PressEsc()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        user_input::Settle();
    }
    void DoubleClickDisplay()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FLASH_DISPLAY, STN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(IDC_FLASH_DISPLAY)->m_hWnd));
        user_input::Settle();
    }
    bool Subtracting() const { return m_subtractBox.GetCheck() == BST_CHECKED; }
    int Levels() const { return m_levelList.GetCount(); }
    void ChooseLevel(int index) { user_input::Choose(*GetDlgItem(IDC_FLASH_LEVEL), index); }
    bool Visible(int id) const { return GetDlgItem(id) && GetDlgItem(id)->IsWindowVisible(); }
    bool HasFocus(int id) const { return GetDlgItem(id) && user_input::HasFocus(*GetDlgItem(id)); }
    static const TemporaryDataFolder& Data() { return *s_data; }
    static inline std::unique_ptr<TemporaryDataFolder> s_data;
    void Click(int id) { user_input::Click(*GetDlgItem(id)); }
    void Type(int id, std::u16string_view text) { user_input::Type(*GetDlgItem(id), text); }
};

struct Boxes {
    platform::RecordingPresenter recorder;
    Boxes() { platform::SetMessageBoxPresenter(&recorder); }
    ~Boxes() { platform::SetMessageBoxPresenter(nullptr); }
};

inline long long Number(const std::u16string& text)
{
    long long value = 0;
    const bool negative = !text.empty() && text[0] == u'−';
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9') value = value * 10 + (c - u'0');
    return negative ? -value : value;
}

inline std::u16string Decimal(long long value) { return std::u16string(DecimalText(value).View()); }

// The display at each term's onset of a round whose count-in ends at `firstMs`, a term every `slotMs`.
inline std::vector<std::u16string> TermsShown(FlashHarness& dlg, int terms, int firstMs, int slotMs)
{
    std::vector<std::u16string> shown;
    platform::AdvanceClock(firstMs);
    for (int i = 0; i < terms; ++i) {
        if (i > 0) platform::AdvanceClock(slotMs);
        shown.push_back(dlg.Text(IDC_FLASH_DISPLAY));
    }
    return shown;
}

