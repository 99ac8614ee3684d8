// Screen readers on Linux: Qt's accessibility interfaces for the framework's own widgets
// (the dialog and the painted static controls); Qt's edits, buttons and group boxes bring
// their own.
#pragma once

#include <QString>

class QWidget;

namespace platform::detail {

// Lets Qt find the framework's interfaces; once is enough, later calls do nothing.
void InstallAccessibleInterfaces();

// A static control's text as a reader gets it (SpokenText).
QString SpokenText(const QString& text);

// A static control's text changed from `before` to `after` (both spoken): a reader
// following it hears the new text without moving the focus.
void AnnounceTextChange(QWidget& control, const QString& before, const QString& after);

}  // namespace platform::detail
