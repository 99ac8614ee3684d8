// The application object: starts the framework and runs the main window.
#pragma once

#include "framework/framework.h"

class CSumflashApp : public CWinApp {
public:
    CSumflashApp();
    ~CSumflashApp() override;

    BOOL InitInstance() override;

    DECLARE_MESSAGE_MAP()
};

extern CSumflashApp theApp;
