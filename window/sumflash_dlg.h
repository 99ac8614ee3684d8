// The main window: it holds the whole drill, its settings and its timed cycle.
// Its handlers are in window/sumflash_dlg*.cpp by kind; the arithmetic that needs no window
// is in drill/.
#pragma once

#include "drill/exact_integer.h"
#include "framework/framework.h"

enum : UINT_PTR {
    TIMER_QUESTION = 1,   // every display + answer time: the next question
    TIMER_REVEAL = 2,     // display time after a question: its result
    TIMER_COUNTDOWN = 3,  // every 200 ms: the countdown on the run button
};

class CSumflashDlg : public CDialog {
public:
    CSumflashDlg();
    ~CSumflashDlg() override;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;

    // The question and the cycle.
    void NewQuestion();
    void RevealAnswer();
    void TickCountdown();
    BOOL RestartTimers();
    void ShowRangeHints(BOOL show);
    // For screen readers: the fields named by their painted labels, and described by their
    // ranges while the ranges show.
    void NameSettingFields();
    void DescribeSettingFields(BOOL withRanges);

    // Message handlers.
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnPaint();
    HCURSOR OnQueryDragIcon();
    void OnTimer(UINT_PTR id);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnPause();
    void OnResume();
    void OnClose();
    void OnSettingEdited();

    void AddWindowMenuEntries();

    CFont* m_pFont;            // large font of the number and answer fields; owned
    HICON m_hIcon;
    CString m_strNum[9];       // positions 1 to 8; entry 0 unused
    CString m_strAnswer;
    int m_nNum[9];             // positions 1 to 8; entry 0 unused
    ExactInteger m_nResult;    // the sum, or the product, of the question's numbers
    int m_nShowLeft;           // ms left of the display phase, as the button shows it
    int m_nAnswerLeft;         // ms left of the answer phase
    int m_nMaxValue;           // numbers are drawn from 1 to m_nMaxValue - 1
    int m_nCount;              // numbers per question
    int m_nShowTime;           // ms
    int m_nAnswerTime;         // ms
    bool m_bAdd;               // true: sum; false: product
    CStatic m_frame;
    CStatic m_answer;
    CButton m_runButton;       // its id is the run state: IDC_PAUSE running, IDC_RESUME paused

    DECLARE_MESSAGE_MAP()
};
