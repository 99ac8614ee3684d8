// The application's main window and the installed resources, set for one scope and put
// back however it ends (an early return from a failed check included).
#pragma once

#include "res/sumflash_resources.h"
#include "framework/testing.h"
#include "framework/winapp.h"

class ProgramScope {
public:
    // `main` becomes the main window; `resources`, if given, replace the program's own.
    explicit ProgramScope(CWnd* main, const platform::ResourceBundle* resources = nullptr)
        : m_previousMain(AfxGetApp()->m_pMainWnd), m_replacedResources(resources != nullptr)
    {
        if (resources) platform::InstallResources(*resources);
        AfxGetApp()->m_pMainWnd = main;
    }
    ~ProgramScope()
    {
        AfxGetApp()->m_pMainWnd = m_previousMain;
        if (m_replacedResources) platform::InstallResources(SumflashResources());
    }
    ProgramScope(const ProgramScope&) = delete;
    ProgramScope& operator=(const ProgramScope&) = delete;

private:
    CWnd* m_previousMain;
    bool m_replacedResources;
};
