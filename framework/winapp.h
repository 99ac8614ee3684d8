// CWinApp: the application object, its start-up and its command handlers.
#pragma once

#include "framework/cstring.h"
#include "framework/message_map.h"
#include "framework/resource_bundle.h"
#include "framework/wintypes.h"

class CWnd;

class CWinApp : public CCmdTarget {
public:
    // The one application object registers itself; it must be built before main() runs it.
    explicit CWinApp(const char16_t* appName = nullptr);
    ~CWinApp() override;

    virtual BOOL InitInstance();
    virtual int ExitInstance();

    // Remembers the key name; nothing is ever read or written under it.
    void SetRegistryKey(const char16_t* key);
    HICON LoadIcon(UINT id) const;

    // The Help command: there is no help viewer for the program's help file.
    void OnHelp();

    CWnd* m_pMainWnd = nullptr;
    const char16_t* m_pszAppName;

    DECLARE_MESSAGE_MAP()

private:
    CString m_registryKey;
};

CWinApp* AfxGetApp();
void AfxEnableControlContainer();

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* init);

namespace platform {
// The application's name: the executable's file name without its extension.
CString ApplicationName();
// Runs the application object with `resources`: the body of main().
// Taking the object makes main() pull it into the program.
int RunApplication(CWinApp& app, int argc, char** argv, const ResourceBundle& resources);
}  // namespace platform
