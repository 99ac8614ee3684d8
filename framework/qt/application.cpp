// Application start on QApplication.
#include "framework/backend.h"

#include "framework/qt/session_bus.h"
#include "framework/qt/text.h"
#include "framework/qt/toolkit_translations.h"
#include "framework/resources.h"

#include <QApplication>
#include <QFileInfo>

namespace platform::backend {

void RunEventLoop(int argc, char** argv, const std::function<bool()>& start)
{
    detail::NoSessionBusAutolaunch();
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (start()) QApplication::exec();
}

void SetApplicationIdentity(std::u16string_view name, const std::uint16_t* fileVersion)
{
    QApplication::setApplicationName(detail::ToQString(name));
    if (fileVersion) {
        const std::uint16_t* v = fileVersion;
        QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
    }
    // The standard texts speak the resources' language; without its file they stay English.
    if (const VersionInfo* version = FindVersionInfo()) detail::InstallToolkitTranslations(version->language);
}

std::u16string ExecutableBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName().toStdU16String();
}

bool InitCommonControls(std::uint32_t)
{
    // Qt's widgets need no registration.
    return true;
}

std::optional<std::u16string> LoadResourceString(unsigned)
{
    // The executable holds no resources of its own: the tables are all there is.
    return std::nullopt;
}

}  // namespace platform::backend
