/*
 * Holds the global application object, whose InitInstance sets up the common controls and runs the
 * whole session inside one modal dialog.
 */
#include "app/sumflash_app.h"

#include "window/sumflash_dlg.h"

BEGIN_MESSAGE_MAP(CSumflashApp, CWinApp)
    ON_COMMAND(ID_HELP, &CWinApp::OnHelp)
END_MESSAGE_MAP()

CSumflashApp theApp;

CSumflashApp::CSumflashApp() = default;

CSumflashApp::~CSumflashApp() = default;

BOOL CSumflashApp::InitInstance()
{
    INITCOMMONCONTROLSEX controls;
    controls.dwSize = sizeof(controls);
    controls.dwICC = ICC_WIN95_CLASSES;
    InitCommonControlsEx(&controls);

    CWinApp::InitInstance();
    AfxEnableControlContainer();
    SetRegistryKey(u"应用程序向导生成的本地应用程序");

    {
        CSumflashDlg dlg;
        m_pMainWnd = &dlg;
        dlg.DoModal();
    }
    // The window object is gone; nothing may reach it through the application.
    m_pMainWnd = nullptr;
    // FALSE keeps the framework from entering its message loop: the dialog has already closed, so
    // the program ends.
    return FALSE;
}
