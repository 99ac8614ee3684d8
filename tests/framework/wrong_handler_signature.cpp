// Compiled only by a test that expects this file to be refused.
#include "framework/framework.h"

class WrongTimer : public CDialog {
public:
    WrongTimer() : CDialog(1) {}

protected:
    void OnTimer(int id);  // must be UINT_PTR
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(WrongTimer, CDialog)
    ON_WM_TIMER()
END_MESSAGE_MAP()
