// CDialog: a window built from a dialog template, run modally or modelessly.
#pragma once

#include "ui/platform/wnd.h"

namespace platform::backend {
class ModalLoop;
}

class CDialog : public CWnd {
public:
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);
    ~CDialog() override;

    // Creates, initialises and shows the dialog, runs until EndDialog, then destroys it.
    // Returns the end code, or -1 when the dialog could not be created.
    virtual INT_PTR DoModal();
    // Modeless: creates, initialises and shows the dialog, and returns.
    BOOL Create(UINT templateId, CWnd* parent = nullptr);
    void EndDialog(int result);
    // Modeless dialogs: the code EndDialog last gave, or 0.
    int GetEndCode() const { return m_endCode; }

    virtual BOOL OnInitDialog();

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    BOOL CreateFromTemplate(UINT templateId, CWnd* parent);

    UINT m_templateId;
    CWnd* m_parent;
    platform::backend::ModalLoop* m_loop = nullptr;
    bool m_ended = false;
    int m_endCode = 0;
};
