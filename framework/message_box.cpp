#include "framework/message_box.h"

#include "framework/backend.h"
#include "framework/testing.h"
#include "framework/winapp.h"
#include "framework/wnd.h"

#include <utility>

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

MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    return std::exchange(g_presenter, presenter);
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
