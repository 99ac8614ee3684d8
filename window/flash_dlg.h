// The flash trainer (闪电心算): the terms of a round flash one at a time in the display, the
// pupil adds them up and types the total. Levels or custom settings, round codes, a score.
// The engine (levels, terms, the schedule, codes, answers) is in drill/flash/.
#pragma once

#include "drill/flash/answer.h"
#include "drill/flash/schedule.h"
#include "drill/flash/terms.h"
#include "framework/framework.h"

#include <memory>
#include <optional>
#include <utility>
#include <vector>

enum : UINT_PTR {
    TIMER_FLASH = 1,  // one-shot, re-armed for each change the round's schedule makes
};

class CFlashDlg : public CDialog {
public:
    CFlashDlg();
    ~CFlashDlg() override;

protected:
    enum class Phase { Idle,
                       Playing,
                       Answering };

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void NameFields();  // for screen readers (flash_dlg_accessibility.cpp)
    void OnOK() override;      // Enter: check the answer, or start
    void OnCancel() override;  // Esc: stop the round, or close

    void Play(const flash::Round& round);
    void Stop();
    void ShowChange();
    void ArmNextChange();
    void ShowSettings();
    void ShowScore();
    void ShowTiming();
    void CheckAnswer();
    flash::Settings ChosenSettings() const;
    // Full screen shows the display alone over the screen (and the answer field when the
    // answer is asked), light digits on dark; the window's own places come back after it.
    void ToggleFullScreen();
    void Layout();

    void OnStart();
    void OnReplay();
    void OnCheck();
    void OnLevelChosen();
    void OnSubtract();
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSize(UINT type, int cx, int cy);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);

    CFont* m_pDigitsFont;   // the display's large digits, half its height; owned
    int m_nChoice;          // a level's index, or the levels' count for the custom settings
    int m_nDigits;
    int m_nTerms;
    int m_nFlashMs;
    int m_nGapMs;
    bool m_bSubtract;
    Phase m_phase;
    std::optional<flash::Round> m_round;     // the round playing or just played
    std::unique_ptr<flash::Player> m_player;
    long long m_startUs;                     // the round's start on the timers' clock
    flash::Score m_score;
    CComboBox m_levelList;  // the levels, then 自定义
    CButton m_subtractBox;  // 含减法, for the custom settings
    bool m_bFullScreen;
    int m_nRefreshMilliHz;  // the frame rate the rounds are rounded to; 0: none
    std::vector<int> m_controls;  // the ids the window lays out, the display first

    DECLARE_MESSAGE_MAP()
};
