// Application start on QApplication; the string resources from the tables.
#include "framework/backend.h"

#include "framework/edge.h"
#include "framework/qt/session_bus.h"
#include "framework/qt/text.h"
#include "framework/qt/toolkit_translations.h"

#include <QApplication>
#include <QFileInfo>

namespace platform::detail {

void NameTheProgram()
{
    QApplication::setApplicationName(ToQString(edge::ApplicationName()));
    const VersionInfo* version = edge::FindVersionInfo();
    if (!version) return;
    const std::uint16_t* v = version->fileVersion;
    QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
    // The standard texts speak the resources' language; without its file they stay English.
    InstallToolkitTranslations(version->language);
}

}  // namespace platform::detail

namespace platform::backend {

void RunEventLoop(int argc, char** argv, const std::function<bool()>& start)
{
    detail::NoSessionBusAutolaunch();
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    detail::NameTheProgram();
    if (start()) QApplication::exec();
}

std::u16string ExecutableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdU16String();
}

std::optional<std::u16string> LoadResourceString(unsigned id)
{
    const char16_t* text = edge::FindString(id);
    if (!text) return std::nullopt;
    return std::u16string(text);
}

}  // namespace platform::backend
