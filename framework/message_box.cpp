/*
 * Routes message boxes through a replaceable presenter. AfxMessageBox settles the icon and the
 * owner, then calls the presenter set by SetMessageBoxPresenter, or the backend's own boxes when
 * none is set.
 */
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
    int Present(CWnd* owner, const CString& title, const CString& text, UINT type) override
    {
        platform::detail::Window* window = owner ? owner->m_hWnd : nullptr;
        // The low four bits hold the button set; any value but MB_YESNO gets the warning box and
        // IDOK.
        if ((type & 0x0F) == MB_YESNO) return backend::AskYesNo(window, title.View(), text.View()) ? IDYES : IDNO;
        backend::ShowWarningBox(window, title.View(), text.View());
        return IDOK;
    }
};

MessageBoxPresenter* g_presenter = nullptr;

}  // namespace

// The pointer is not owned and must stay valid until replaced; the previous one is returned so
// that it can be restored.
MessageBoxPresenter* SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    return std::exchange(g_presenter, presenter);
}

}  // namespace platform

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    static platform::BackendPresenter real;
    platform::MessageBoxPresenter* presenter = platform::g_presenter ? platform::g_presenter : &real;
    // A box without an icon of its own gets the exclamation mark, a question the question mark.
    if ((type & 0xF0) == 0) type |= (type & 0x0F) == MB_YESNO ? MB_ICONQUESTION : MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    CWnd* owner = app ? app->m_pMainWnd : nullptr;
    return presenter->Present(owner && owner->m_hWnd ? owner : nullptr, platform::ApplicationName(), text, type);
}
