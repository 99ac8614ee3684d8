#include "framework/message_box.h"

#include "framework/backend.h"
#include "framework/testing.h"
#include "framework/winapp.h"
#include "framework/wnd.h"

#include <algorithm>

namespace platform {
namespace {

class BackendPresenter : public MessageBoxPresenter {
public:
    int Present(CWnd* owner, const CString& title, const CString& text, UINT) override
    {
        backend::ShowWarningBox(owner ? owner->m_hWnd : nullptr, title.View(), text.View());
        return IDOK;
    }
};

MessageBoxPresenter* g_presenter = nullptr;

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    g_presenter = presenter;
}

RecordingPresenter::RecordingPresenter(Report unexpected) : m_unexpected(unexpected)
{
    SetMessageBoxPresenter(this);
}

RecordingPresenter::~RecordingPresenter()
{
    if (g_presenter == this) SetMessageBoxPresenter(nullptr);
}

void RecordingPresenter::Expect(std::vector<std::u16string> texts)
{
    shown.clear();
    m_expected = std::move(texts);
}

int RecordingPresenter::Present(CWnd*, const CString& title, const CString& text, UINT type)
{
    shown.push_back({title, text, type});
    const std::u16string words(text.View());
    if (m_unexpected && std::ranges::find(m_expected, words) == m_expected.end()) m_unexpected(words);
    return IDOK;
}

std::vector<std::u16string> RecordingPresenter::Texts() const
{
    std::vector<std::u16string> texts;
    for (const Shown& box : shown) texts.emplace_back(box.text.View());
    return texts;
}

}  // namespace platform

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    static platform::BackendPresenter real;
    platform::MessageBoxPresenter* presenter = platform::g_presenter ? platform::g_presenter : &real;
    // An OK box without an icon of its own gets the exclamation mark.
    if ((type & 0xF0) == 0) type |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    CWnd* owner = app ? app->m_pMainWnd : nullptr;
    return presenter->Present(owner && owner->m_hWnd ? owner : nullptr, platform::ApplicationName(), text, type);
}
