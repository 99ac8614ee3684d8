// The real message box on QMessageBox.
#include "ui/platform/backend.h"

#include "ui/platform/qt/bound_window.h"
#include "ui/platform/qt/text.h"
#include "ui/platform/qt/window_dismissal.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

namespace platform::backend {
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

}  // namespace

void ShowWarningBox(Window* owner, std::u16string_view title, std::u16string_view text)
{
    QWidget* parent = owner ? &detail::Widget(*owner) : QApplication::activeWindow();
    FrameworkMessageBox box(QMessageBox::Warning, detail::ToQString(title),
                    detail::ToQString(text), QMessageBox::Ok, parent);
    box.Run();
}

}  // namespace platform::backend
