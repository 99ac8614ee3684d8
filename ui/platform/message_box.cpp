#include "ui/platform/message_box.h"

#include "ui/platform/detail/qt_text.h"
#include "ui/platform/detail/window.h"
#include "ui/platform/detail/window_dismissal.h"
#include "ui/platform/winapp.h"
#include "ui/platform/wnd.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

namespace platform {
namespace {

// A box that goes as the framework's dialogs do: once the window manager has passed on the
// clicks it still held for it (detail::Dismiss).
class FrameworkMessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

    void setVisible(bool visible) override
    {
        if (visible || !isVisible()) {
            QMessageBox::setVisible(visible);
            return;
        }
        detail::Dismiss(*this, [this] { QMessageBox::setVisible(false); });
    }

    // Runs the box until it has gone from the screen, which may be just after exec() ends.
    void Run()
    {
        exec();
        while (isVisible()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
};

class QtPresenter : public MessageBoxPresenter {
public:
    int Present(CWnd* owner, const CString& title, const CString& text, UINT) override
    {
        QWidget* parent = owner && owner->m_hWnd ? &owner->m_hWnd->Widget() : QApplication::activeWindow();
        FrameworkMessageBox box(QMessageBox::Warning, detail::ToQString(title), detail::ToQString(text), QMessageBox::Ok, parent);
        box.Run();
        return IDOK;
    }
};

MessageBoxPresenter* g_presenter = nullptr;

}  // namespace

void SetMessageBoxPresenter(MessageBoxPresenter* presenter)
{
    g_presenter = presenter;
}

int RecordingPresenter::Present(CWnd*, const CString& title, const CString& text, UINT type)
{
    shown.push_back({title, text, type});
    return IDOK;
}

}  // namespace platform

int AfxMessageBox(const CString& text, UINT type, UINT)
{
    static platform::QtPresenter real;
    platform::MessageBoxPresenter* presenter = platform::g_presenter ? platform::g_presenter : &real;
    // An OK box without an icon of its own gets the exclamation mark.
    if ((type & 0xF0) == 0) type |= MB_ICONEXCLAMATION;
    CWinApp* app = AfxGetApp();
    CWnd* owner = app ? app->m_pMainWnd : nullptr;
    return presenter->Present(owner && owner->m_hWnd ? owner : nullptr, platform::ApplicationName(), text, type);
}
