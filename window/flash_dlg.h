// The flash trainer (闪电心算): the terms of a round flash one at a time in the display, the
// pupil adds them up and types the total. Levels or custom settings, round codes, a score.
// The engine (levels, terms, the schedule, codes, answers) is in drill/flash/.
#pragma once

#include "drill/flash/answer.h"
#include "drill/flash/schedule.h"
#include "drill/flash/terms.h"
#include "drill/progress/promotion.h"
#include "drill/listen/voice.h"
#include "framework/framework.h"
#include "framework/sound.h"

#include <map>
#include <memory>
#include <optional>
#include <tuple>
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
    enum class Verdict { None,
                         Right,
                         Wrong };

    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void NameFields();  // for screen readers (flash_dlg_accessibility.cpp)
    void OnOK() override;      // Enter: check the answer, or start
    void OnCancel() override;  // Esc: stop the round, or close

    // The round and the answer (flash_dlg.cpp).
    void Play(const flash::Round& round);
    void Stop();
    void ShowChange();
    void ArmNextChange();
    void CheckAnswer();
    void ShowCode();
    flash::Settings ChosenSettings() const;
    bool ReadCustomFields();
    void Refuse(int fieldId, const CString& why);  // input not taken: why, and the field to mend

    // Sound (flash_dlg_sound.cpp): each term read out and a tick at each flash, queued on the
    // timers' clock a little ahead of their flashes; a cue for the verdict.
    struct SoundCue {
        std::int64_t due;  // from the round's start, before any slide
        platform::SoundSamples samples;
        bool droppable;    // a tick: better missing than late
    };
    bool PlanSounds(const flash::Round& round, flash::Schedule& schedule);
    bool LoadVoice();
    void QueueDueSounds();
    long long NextSoundQueueUs() const;
    void PlayVerdictCue(bool right);
    void TellNoSound();
    void FillSoundLists();
    void ShowSoundSettings();
    void OnModeChosen();
    void OnVolumeChosen();
    void OnTick();

    // What is kept between runs (flash_dlg_progress.cpp).
    void LoadKept();
    void SaveKept();
    void KeepRound(std::int64_t answer, bool right);
    void StopKeeping(const CString& why);
    void OfferLevel(bool right);
    void OnProgress();
    void ShowCustomFields();

    // What the window shows besides the display (flash_dlg_texts.cpp).
    void ShowSettings();
    void ShowScore();
    void ShowTiming();
    void ShowResult(Verdict verdict, const CString& text);

    // Places (flash_dlg_layout.cpp). Full screen shows the display alone over the screen,
    // light digits on dark; the answer field below it while the answer is asked, the verdict
    // and the score after; the window's own places come back after it.
    void ToggleFullScreen();
    void Layout();
    void FocusForKeys();

    // Drawing (flash_dlg_drawing.cpp).
    CFont* FontOf(int pixelHeight, int weight, const char16_t* face);
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind);
    BOOL OnEraseBkgnd(CDC* dc);

    void OnStart();
    void OnReplay();
    void OnCheck();
    void OnLevelChosen();
    void OnSubtract();
    void OnCodeEdited();
    void OnTimer(UINT_PTR id);
    void OnKeyDown(UINT key, UINT repeats, UINT flags);
    void OnSize(UINT type, int cx, int cy);

    int m_nChoice;  // a level's index, or the levels' count for the custom settings
    int m_nDigits;
    int m_nTerms;
    int m_nFlashMs;
    int m_nGapMs;
    bool m_bSubtract;
    Phase m_phase;
    Verdict m_verdict;  // of the round last answered, until the next starts
    std::optional<flash::Round> m_round;     // the round playing or just played
    std::unique_ptr<flash::Player> m_player;
    long long m_startUs;                     // the round's start on the timers' clock
    long long m_nLastSlideUs;                // how far the last round played slid behind a busy machine
    flash::Score m_score;
    flash::Mode m_mode;
    int m_nVolume;                       // 0 silent to progress::kMaxVolume
    bool m_bTickLook, m_bTickBoth;       // a tick at each flash, in 看 and in 看+听
    std::optional<listen::Voice> m_voice;  // loaded for the first round read out
    std::vector<SoundCue> m_cues;        // the round's sounds, by due time
    std::size_t m_nextCue;               // the first not queued yet
    bool m_bToldNoSound;                 // the missing output is said once
    CComboBox m_modeList, m_volumeList;
    CButton m_tickBox;
    CComboBox m_levelList;  // the levels, then 自定义
    CButton m_subtractBox;  // 含减法, for the custom settings
    bool m_bCodeTyped;      // 题码 holds what the user typed, not the code the program wrote
    bool m_bFullScreen;
    int m_nRefreshMilliHz;  // the frame rate the rounds are rounded to; 0: none
    std::vector<int> m_controls;  // the ids the window lays out, the display first
    // Every font the window made, by height, weight and face: a control may still hold one
    // from an earlier size, so none goes before the window.
    std::map<std::tuple<int, int, const char16_t*>, std::unique_ptr<CFont>> m_fonts;
    int m_nDigitsHeight;  // the display's digits now
    int m_nTextHeight;    // the verdict's and the score's now: larger in full screen
    long long m_askedUs;  // when "？" was shown, on the timers' clock
    progress::Promotion m_promotion;
    bool m_bKeeping;      // the settings and the history are written; off after a failure
    CString m_settingsPath, m_historyPath;

    DECLARE_MESSAGE_MAP()
};
