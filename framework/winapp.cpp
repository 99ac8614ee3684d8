#include "framework/winapp.h"

#include "framework/backend.h"
#include "framework/message_box.h"
#include "framework/edge.h"
#include "framework/icons.h"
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
    // The program ships no help file.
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
    // Each backend readies the controls it builds at start-up (backend::RunEventLoop).
    return init && init->dwSize == sizeof(INITCOMMONCONTROLSEX);
}

namespace platform {

CString ApplicationName()
{
    if (g_app && g_app->m_pszAppName) return CString(g_app->m_pszAppName);
    return CString(backend::ExecutableBaseName());
}

std::u16string edge::ApplicationName()
{
    return std::u16string(platform::ApplicationName().View());
}

int RunApplication(CWinApp& app, int argc, char** argv, const ResourceBundle& resources)
{
    // Installed first: a backend that reads the tables names the program from them at start-up.
    InstallResources(resources);
    backend::RunEventLoop(argc, argv, [&] { return app.InitInstance() != FALSE; });
    return app.ExitInstance();
}

}  // namespace platform
