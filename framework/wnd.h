// CWnd: a window or control as the program sees it. Messages reach it through
// WindowProc, which consults the message maps and falls back to default processing.
#pragma once

#include "framework/cstring.h"
#include "framework/geometry.h"
#include "framework/message_map.h"
#include "framework/wintypes.h"

#include <memory>

class CDataExchange;
class CDC;
class CFont;
class CMenu;

class CWnd : public CCmdTarget {
public:
    CWnd();
    ~CWnd() override;

    HWND m_hWnd = nullptr;
    // The object bound to the window, or a temporary one the window keeps for its lifetime.
    static CWnd* FromHandle(HWND hWnd);

    // Binds this object to the dialog's control `id`.
    BOOL SubclassDlgItem(UINT id, CWnd* parent);

    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing of the message being handled.
    LRESULT Default();
    // The window's maps, then the application's.
    BOOL OnCmdMsg(UINT id, UINT code) override;

    CWnd* GetDlgItem(int id) const;
    int GetDlgCtrlID() const;
    int SetDlgCtrlID(int id);

    void SetWindowText(const CString& text);
    void GetWindowText(CString& text) const;
    // What a screen reader says for the window: a name in place of the one its text gives,
    // and a description; empty takes either away again.
    void SetAccessibleName(const CString& name);
    void SetAccessibleDescription(const CString& description);
    // What shows while the pointer rests on the window; empty: nothing.
    void SetToolTip(const CString& text);
    BOOL ShowWindow(int command);
    BOOL IsWindowVisible() const;
    BOOL IsIconic() const;
    CWnd* SetFocus();
    static CWnd* GetFocus();
    // The innermost dialog handling a message now, if any.
    static CWnd* GetActiveHandler();

    void GetWindowRect(LPRECT rect) const;  // screen coordinates
    void GetClientRect(LPRECT rect) const;
    void ScreenToClient(LPRECT rect) const;
    // A control's place in its dialog's client pixels; a dialog's on the screen, with its frame.
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    // A dialog alone over its whole screen, or back in its place; WM_SIZE follows.
    void SetFullScreen(BOOL fullScreen);
    // Its screen's refresh rate in thousandths of a hertz (59940 for 59.94 Hz); 0 if unknown.
    int GetRefreshMilliHz() const;
    // The dots per inch its pixels are at: a font's height is given at 96, so a text sized
    // from a place in pixels is scaled by 96 / this.
    UINT GetDpiForWindow() const;
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void Invalidate(BOOL erase = TRUE);
    // Paints the invalid part now, not on the event loop's next pass.
    void UpdateWindow();

    HICON SetIcon(HICON icon, BOOL bigIcon);
    HICON GetIcon(BOOL bigIcon) const;

    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, void* unused = nullptr);
    // One tick of timer `id` when platform::TimerClockUs() reaches `clockUs`.
    UINT_PTR SetTimerAt(UINT_PTR id, long long clockUs);
    BOOL KillTimer(UINT_PTR id);

    // Moves data between members and controls: FALSE writes the controls, TRUE reads and
    // validates them and returns FALSE at the first failure.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    virtual void DoDataExchange(CDataExchange* dx);

    // The window menu, made on first use; the program never reverts it (FALSE).
    CMenu* GetSystemMenu(BOOL revert);
    virtual BOOL DestroyWindow();

protected:
    // Default handlers: each passes the message on to default processing.
    void OnTimer(UINT_PTR id);
    void OnPaint();
    void OnClose();
    BOOL OnEraseBkgnd(CDC* dc);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    void OnSysCommand(UINT id, LPARAM lParam);
    HCURSOR OnQueryDragIcon();

    DECLARE_MESSAGE_MAP()

private:
    struct CurrentMessage {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
    };
    const CurrentMessage* m_current = nullptr;
    std::unique_ptr<CMenu> m_systemMenu;

    friend class platform::detail::Window;
};

class CStatic : public CWnd {};
class CEdit : public CWnd {};

class CButton : public CWnd {
public:
    // Check boxes: BST_CHECKED or BST_UNCHECKED.
    int GetCheck() const;
    void SetCheck(int check);
};

// A drop-down list: the items in the order added.
class CComboBox : public CWnd {
public:
    int AddString(const char16_t* text);  // the new item's index
    int GetCurSel() const;        // CB_ERR when none
    int SetCurSel(int index);     // CB_ERR when out of range, the selection then cleared
    int GetCount() const;

private:
    int m_count = 0;
};
