// The real message box on QMessageBox.
#include "framework/backend.h"

#include "framework/qt/bound_window.h"
#include "framework/qt/text.h"

#include <QApplication>
#include <QMessageBox>

namespace platform::backend {

void ShowWarningBox(Window* owner, std::u16string_view title, std::u16string_view text)
{
    // With no owner the active window becomes the parent; that may be null, leaving the box
    // without one.
    QWidget* parent = owner ? &detail::Widget(*owner) : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Warning, detail::ToQString(title),
                    detail::ToQString(text), QMessageBox::Ok, parent);
    // Blocks in a nested event loop until the box is closed.
    box.exec();
}

bool AskYesNo(Window* owner, std::u16string_view title, std::u16string_view text)
{
    QWidget* parent = owner ? &detail::Widget(*owner) : QApplication::activeWindow();
    QMessageBox box(QMessageBox::Question, detail::ToQString(title), detail::ToQString(text),
                    QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::Yes);
    // Enter answers Yes through the default button; Esc gives No, the only button with a rejecting
    // role.
    return box.exec() == QMessageBox::Yes;
}

}  // namespace platform::backend
