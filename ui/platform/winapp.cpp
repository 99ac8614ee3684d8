#include "ui/platform/winapp.h"

#include "ui/platform/detail/qt_text.h"
#include "ui/platform/detail/toolkit_translations.h"
#include "ui/platform/icons.h"
#include "ui/platform/message_box.h"
#include "ui/platform/resources.h"

#include <QApplication>
#include <QFileInfo>

namespace {
CWinApp* g_app = nullptr;
constexpr const char16_t* kHelpFailed = u"Failed to launch help.";
}  // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
END_MESSAGE_MAP()

CWinApp::CWinApp(const char16_t* appName) : m_pszAppName(appName)
{
    g_app = this;
}

CWinApp::~CWinApp()
{
    if (g_app == this) g_app = nullptr;
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    return 0;
}

void CWinApp::SetRegistryKey(const char16_t* key)
{
    m_registryKey = CString(key);
}

HICON CWinApp::LoadIcon(UINT id) const
{
    return platform::LoadIconResource(id);
}

void CWinApp::OnHelp()
{
    // The program ships no help file and Linux has no viewer for one.
    AfxMessageBox(kHelpFailed);
}

CWinApp* AfxGetApp()
{
    return g_app;
}

void AfxEnableControlContainer()
{
    // The framework's controls need no container set-up.
}

BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init)
{
    // Qt's widgets need no registration; the call only checks its argument.
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

namespace platform {

CString ApplicationName()
{
    if (g_app && g_app->m_pszAppName) return CString(g_app->m_pszAppName);
    const QString name = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return platform::detail::ToCString(name);
}

int RunApplication(CWinApp& app, int argc, char** argv, const ResourceBundle& resources)
{
    QApplication qtApp(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    InstallResources(resources);
    QApplication::setApplicationName(detail::ToQString(ApplicationName()));
    if (const VersionInfo* version = FindVersionInfo()) {
        const WORD* v = version->fileVersion;
        QApplication::setApplicationVersion(QStringLiteral("%1.%2.%3.%4").arg(v[0]).arg(v[1]).arg(v[2]).arg(v[3]));
        // The standard texts speak the resources' language; without its file they stay English.
        detail::InstallToolkitTranslations(version->language);
    }
    if (app.InitInstance()) QApplication::exec();
    return app.ExitInstance();
}

}  // namespace platform
