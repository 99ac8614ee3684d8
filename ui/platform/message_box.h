// Message boxes go through a presenter the program can replace: a real box in the
// program, a recorder in tests.
#pragma once

#include "ui/platform/cstring.h"
#include "ui/platform/wintypes.h"

#include <vector>

class CWnd;

namespace platform {

class MessageBoxPresenter {
public:
    virtual ~MessageBoxPresenter() = default;
    // Shows the box modally and returns the button chosen (IDOK).
    virtual int Present(CWnd* owner, const CString& title, const CString& text, UINT type) = 0;
};

// Null restores the real message box.
void SetMessageBoxPresenter(MessageBoxPresenter* presenter);

// Keeps what would have been shown and answers OK at once.
class RecordingPresenter : public MessageBoxPresenter {
public:
    struct Shown {
        CString title;
        CString text;
        UINT type;
    };
    int Present(CWnd* owner, const CString& title, const CString& text, UINT type) override;
    std::vector<Shown> shown;
};

}  // namespace platform

// An OK box with the exclamation icon, titled with the application's name: the only kind
// of box the program shows, so other MB_ button sets are not offered.
int AfxMessageBox(const CString& text, UINT type = MB_OK, UINT helpId = 0);
