#include "framework/winapp.h"

#include "framework/backend.h"
#include "framework/icons.h"
#include "framework/message_box.h"
#include "framework/resources.h"
#include "framework/testing.h"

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
    if (!init || init->dwSize != sizeof(INITCOMMONCONTROLSEX)) return FALSE;
    return platform::backend::InitCommonControls(init->dwICC);
}

namespace platform {

CString ApplicationName()
{
    if (g_app && g_app->m_pszAppName) return CString(g_app->m_pszAppName);
    return CString(backend::ExecutableBaseName());
}

int RunApplication(CWinApp& app, int argc, char** argv, const ResourceBundle& resources)
{
    backend::RunEventLoop(argc, argv, [&] {
        InstallResources(resources);
        const VersionInfo* version = FindVersionInfo();
        backend::SetApplicationIdentity(ApplicationName().View(), version ? version->fileVersion : nullptr);
        return app.InitInstance() != FALSE;
    });
    return app.ExitInstance();
}

}  // namespace platform
