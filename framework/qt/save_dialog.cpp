// The save dialog on QFileDialog: the platform's own where its theme offers one, else Qt's.
// An instance rather than getSaveFileName, which cannot add the default extension.
#include "framework/backend.h"

#include "framework/qt/bound_window.h"
#include "framework/qt/text.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform::backend {
namespace {

// Qt reads a type's patterns from the parentheses of its description, separated by blanks.
QString QtFilter(const SaveFilter& filter)
{
    const QString description = detail::ToQString(filter.description);
    if (description.contains(u'(')) return description;
    QString patterns = detail::ToQString(filter.patterns);
    patterns.replace(u';', u' ');
    return description + QStringLiteral(" (") + patterns.simplified() + u')';
}

// A bare name starts in the user's documents, as the Windows dialog does, not in whatever
// folder the program was started from.
QString StartingPath(const QString& fileName)
{
    if (fileName.isEmpty() || QFileInfo(fileName).isAbsolute()) return fileName;
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists()) folder = QDir::homePath();
    return QDir(folder).filePath(fileName);
}

}  // namespace

std::optional<std::u16string> ShowSaveDialog(Window* owner, std::u16string_view fileName,
                                             std::u16string_view defaultExtension,
                                             std::span<const SaveFilter> filters, bool confirmOverwrite)
{
    QWidget* parent = owner ? &detail::Widget(*owner) : QApplication::activeWindow();
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !confirmOverwrite);
    QStringList nameFilters;
    for (const SaveFilter& filter : filters) nameFilters << QtFilter(filter);
    if (!nameFilters.isEmpty()) dialog.setNameFilters(nameFilters);
    if (!defaultExtension.empty()) dialog.setDefaultSuffix(detail::ToQString(defaultExtension));
    const QString start = StartingPath(detail::ToQString(fileName));
    if (!start.isEmpty()) {
        const QFileInfo info(start);
        dialog.setDirectory(info.absolutePath());
        dialog.selectFile(info.fileName());
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || chosen.front().isEmpty()) return std::nullopt;
    return QDir::toNativeSeparators(chosen.front()).toStdU16String();
}

}  // namespace platform::backend
