// CDialog: a window built from a dialog template, run modally or modelessly.
#pragma once

#include "framework/wnd.h"

class CDialog;
namespace platform {
int GetEndCode(const CDialog& dialog);
namespace backend {
class ModalLoop;
}
}  // namespace platform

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

    virtual BOOL OnInitDialog();
    // Where the template puts control `id` (0: the whole client area) at the dialog's present
    // scale, in client pixels: the places a resizable dialog lays itself out from, which
    // change when the dialog moves to a screen of another scale.
    BOOL GetTemplatePlace(int id, CRect& place) const;
    // Gives `control` the focus and, an edit, selects its text, so that what is typed replaces it.
    void GotoDlgCtrl(CWnd* control);

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    virtual void OnOK();
    virtual void OnCancel();

    DECLARE_MESSAGE_MAP()

private:
    friend int platform::GetEndCode(const CDialog& dialog);
    BOOL CreateFromTemplate(UINT templateId, CWnd* parent);

    UINT m_templateId;
    CWnd* m_parent;
    platform::backend::ModalLoop* m_loop = nullptr;
    bool m_ended = false;
    int m_endCode = 0;
};
