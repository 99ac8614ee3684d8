/*
 * Runs the flash drill as a cycle of phases: Idle, Playing, Answering and back to Idle. OnStart
 * takes a round from a typed code or from the chosen settings and hands it to Play, which builds
 * the schedule, the sounds and the player; OnTimer then advances the player, ShowChange puts its
 * state in the display, and ArmNextChange sets the next one-shot timer. When the schedule reaches
 * the answer, ShowChange drops the player and CheckAnswer later scores what was typed. m_phase
 * decides what keys and buttons do, and m_round stays after a round so that it can be replayed and
 * its code shown.
 */
#include "window/flash_dlg.h"

#include "drill/flash/custom_fields.h"
#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/flash/round_text.h"
#include "drill/flash/text.h"
#include "framework/timer_service.h"
#include "res/resource.h"

#include <algorithm>
#include <random>
#include <string>

namespace {
constexpr const char16_t* kStartCaption = u"开始";
constexpr const char16_t* kStopCaption = u"停止";
constexpr const char16_t* kListenMark = u"听";  // what 听 shows while the terms are read

// The mask keeps the seed from exceeding MaxSeed: with a maximum of 0xFF, a drawn 0x1234 becomes
// 0x34. The random device is opened on the first call and reused.
std::uint32_t FreshSeed(const flash::Settings& settings)
{
    static std::random_device device;
    return std::uint32_t(device()) & flash::MaxSeed(settings);
}

std::u16string Typed(const CWnd* field)
{
    CString text;
    field->GetWindowText(text);
    return std::u16string(flash::Trimmed(text.View()));
}
}  // namespace

// Handlers such as OnStart are reached through these entries, so a new notification needs a line
// here as well as a method. OnOK and OnCancel are virtual overrides and need none.
BEGIN_MESSAGE_MAP(CFlashDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_FLASH_START, &CFlashDlg::OnStart)
    ON_BN_CLICKED(IDC_FLASH_REPLAY, &CFlashDlg::OnReplay)
    ON_BN_CLICKED(IDC_FLASH_CHECK, &CFlashDlg::OnCheck)
    ON_BN_CLICKED(IDC_FLASH_PROGRESS, &CFlashDlg::OnProgress)
    ON_CBN_SELCHANGE(IDC_FLASH_LEVEL, &CFlashDlg::OnLevelChosen)
    ON_BN_CLICKED(IDC_FLASH_SUBTRACT, &CFlashDlg::OnSubtract)
    ON_CBN_SELCHANGE(IDC_FLASH_MODE, &CFlashDlg::OnModeChosen)
    ON_CBN_SELCHANGE(IDC_FLASH_VOLUME, &CFlashDlg::OnVolumeChosen)
    ON_BN_CLICKED(IDC_FLASH_TICK, &CFlashDlg::OnTick)
    ON_EN_UPDATE(IDC_FLASH_CODE, &CFlashDlg::OnCodeEdited)
    ON_STN_DBLCLK(IDC_FLASH_DISPLAY, &CFlashDlg::ToggleFullScreen)
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFlashDlg::CFlashDlg()
    : CDialog(IDD_FLASH_DIALOG, nullptr),
      m_nChoice(0),
      m_nDigits(2),
      m_nTerms(5),
      m_nFlashMs(700),
      m_nGapMs(100),
      m_bSubtract(false),
      m_phase(Phase::Idle),
      m_verdict(Verdict::None),
      m_startUs(0),
      m_nLastSlideUs(0),
      m_mode(flash::Mode::Look),
      m_nVolume(2),
      m_bTickLook(true),
      m_bTickBoth(false),
      m_nextCue(0),
      m_bToldNoSound(false),
      m_bCodeTyped(false),
      m_bFullScreen(false),
      m_nRefreshMilliHz(0),
      m_nDigitsHeight(0),
      m_nTextHeight(0),
      m_askedUs(0),
      m_bKeeping(true)
{
}

CFlashDlg::~CFlashDlg() = default;

void CFlashDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FLASH_LEVEL, m_levelList);
    DDX_Control(dx, IDC_FLASH_SUBTRACT, m_subtractBox);
    DDX_Control(dx, IDC_FLASH_MODE, m_modeList);
    DDX_Control(dx, IDC_FLASH_VOLUME, m_volumeList);
    DDX_Control(dx, IDC_FLASH_TICK, m_tickBox);
}

BOOL CFlashDlg::OnInitDialog()
{
    // Must come first: the lists filled below have to be bound to their controls by then.
    CDialog::OnInitDialog();
    // Entries go in level order with the custom one last, so a list position can serve directly as
    // m_nChoice. With 10 levels, positions 0 to 9 are levels and 10 is custom.
    for (std::size_t i = 0; i < flash::Levels().size(); ++i) m_levelList.AddString(CString(flash::NumberedLevelName(int(i))));
    m_levelList.AddString(u"自定义");
    FillSoundLists();
    LoadKept();
    NameFields();
    // Relies on the ids from the display to the volume list being numbered in a row; numbers
    // without a control are skipped. Starting at the display puts it first in m_controls.
    for (int id = IDC_FLASH_DISPLAY; id <= IDC_FLASH_VOLUME; ++id)
        if (GetDlgItem(id)) m_controls.push_back(id);
    ShowCustomFields();
    Layout();
    ShowSettings();
    ShowScore();
    ShowTiming();
    GetDlgItem(IDC_FLASH_START)->SetFocus();
    // FALSE tells the dialog that the focus has been set here and must not be moved to the default
    // control.
    return FALSE;
}

flash::Settings CFlashDlg::ChosenSettings() const
{
    flash::Settings settings = m_nChoice < int(flash::Levels().size())
                                   ? flash::LevelSettings(m_nChoice)
                                   : flash::CustomSettings(m_nDigits, m_nTerms, m_nFlashMs, m_nGapMs, m_bSubtract);
    // The mode is chosen apart from the level, so it is set last for levels and custom settings
    // alike.
    settings.mode = m_mode;
    return settings;
}

void CFlashDlg::ShowCustomFields()
{
    GetDlgItem(IDC_FLASH_DIGITS)->SetWindowText(DecimalText(m_nDigits));
    GetDlgItem(IDC_FLASH_TERMS)->SetWindowText(DecimalText(m_nTerms));
    GetDlgItem(IDC_FLASH_FLASHTIME)->SetWindowText(CString(flash::SecondsText(m_nFlashMs)));
    GetDlgItem(IDC_FLASH_GAPTIME)->SetWindowText(CString(flash::SecondsText(m_nGapMs)));
}

bool CFlashDlg::ReadCustomFields()
{
    // One row for each field: seconds picks the parser, min and max bound the value, what names
    // the field for the message, and value is the member written once the whole set has passed.
    struct Field {
        int id;
        bool seconds;
        int min, max;
        const char16_t* what;
        int* value;
    };
    const Field fields[] = {
        {IDC_FLASH_DIGITS, false, flash::kMinDigits, flash::kMaxDigits, u"每口位数", &m_nDigits},
        {IDC_FLASH_TERMS, false, flash::kMinTerms, flash::kMaxTerms, u"口数", &m_nTerms},
        {IDC_FLASH_FLASHTIME, true, flash::kMinFlashMs, flash::kMaxFlashMs, u"每口时间", &m_nFlashMs},
        {IDC_FLASH_GAPTIME, true, flash::kMinGapMs, flash::kMaxGapMs, u"间隔时间", &m_nGapMs},
    };
    // All or nothing: a field refused leaves every setting as it was.
    int read[std::size(fields)];
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const Field& f = fields[i];
        CWnd* field = GetDlgItem(f.id);
        CString text;
        field->GetWindowText(text);
        const flash::FieldReading reading = f.seconds ? flash::ReadSecondsField(text.View(), f.min, f.max, f.what)
                                                      : flash::ReadWholeField(text.View(), f.min, f.max, f.what);
        // Stops at the first bad field, so the pupil gets one message and the focus lands on the
        // field it speaks of.
        if (!reading.ok) {
            Refuse(f.id, CString(reading.message));
            return false;
        }
        read[i] = reading.value;
    }
    for (std::size_t i = 0; i < std::size(fields); ++i) *fields[i].value = read[i];
    return true;
}

void CFlashDlg::OnLevelChosen()
{
    // A round under way keeps its level.
    if (m_phase != Phase::Playing && m_levelList.GetCurSel() != CB_ERR) m_nChoice = m_levelList.GetCurSel();
    ShowSettings();
}

void CFlashDlg::OnSubtract()
{
    // Counts for custom rounds alone: ChosenSettings does not pass it to a level.
    m_bSubtract = m_subtractBox.GetCheck() == BST_CHECKED;
}

void CFlashDlg::OnCodeEdited()
{
    // Only the user's edits come here: what the program writes raises no notification.
    m_bCodeTyped = true;
}

void CFlashDlg::ShowCode()
{
    // Needs m_round, which Play sets before either caller can run. Clearing the typed mark makes
    // the next start draw a new round instead of repeating this code.
    GetDlgItem(IDC_FLASH_CODE)->SetWindowText(CString(flash::MakeRoundCode(m_round->settings, m_round->seed)));
    m_bCodeTyped = false;
}

void CFlashDlg::OnStart()
{
    // The same button starts and stops, so a press during play ends the round and starts nothing.
    if (m_phase == Phase::Playing) {
        Stop();
        return;
    }
    const std::u16string code = Typed(GetDlgItem(IDC_FLASH_CODE));
    // A code the user typed is played, even the one shown; the one the program wrote is
    // only shown, and 开始 draws a new round.
    if (m_bCodeTyped && !code.empty()) {
        const flash::CodeReading reading = flash::ReadRoundCode(code);
        if (!reading.ok) {
            Refuse(IDC_FLASH_CODE, CString(reading.message));
            return;
        }
        const flash::Settings& s = reading.settings;
        // The code's settings become the window's own choice, so the next start without a typed
        // code goes on with them.
        if (s.level == flash::kCustom) {
            m_nChoice = int(flash::Levels().size());
            m_nDigits = s.digits;
            m_nTerms = s.terms;
            m_nFlashMs = s.flashMs;
            m_nGapMs = s.gapMs;
            m_bSubtract = s.subtract;
            ShowCustomFields();
        } else {
            m_nChoice = s.level;
        }
        m_mode = s.mode;  // heard as the code's round was
        ShowSettings();
        Play(flash::DrawRound(s, reading.seed));
        return;
    }
    if (m_nChoice == int(flash::Levels().size()) && !ReadCustomFields()) return;
    const flash::Settings settings = ChosenSettings();
    // The seed is drawn for these very settings, because its upper limit depends on them.
    Play(flash::DrawRound(settings, FreshSeed(settings)));
}

void CFlashDlg::OnReplay()
{
    // Replaying while the answer is still asked is allowed: the round starts over and the
    // unanswered showing is not counted.
    if (m_phase == Phase::Playing || !m_round) return;
    // The same terms in the mode chosen now: a round heard can be seen again.
    flash::Settings settings = m_round->settings;
    settings.mode = m_mode;
    Play(flash::DrawRound(settings, m_round->seed));
}

void CFlashDlg::Play(const flash::Round& round)
{
    ShowTiming();
    flash::Schedule schedule = flash::MakeSchedule(round.settings, m_nRefreshMilliHz);
    // Comes before the round, player and phase change, so a refusal leaves the previous round in
    // place. It may adjust the schedule, so it must also precede the move into the player.
    if (!PlanSounds(round, schedule)) return;
    m_round = round;
    SaveKept();
    m_player = std::make_unique<flash::Player>(std::move(schedule));
    m_phase = Phase::Playing;
    // Removes the last answer, and keeps the code out of sight until the round ends or is stopped.
    for (int id : {IDC_FLASH_ANSWER, IDC_FLASH_CODE}) GetDlgItem(id)->SetWindowText(u"");
    m_bCodeTyped = false;
    ShowResult(Verdict::None, u"");
    GetDlgItem(IDC_FLASH_START)->SetWindowText(kStopCaption);
    if (m_bFullScreen) Layout();
    if (!m_cues.empty()) TellNoSound();
    // The clock is read after the preparations, so the time they took is not charged to the first
    // state. Advancing to 0 then shows that state without waiting for a timer.
    m_startUs = platform::TimerClockUs();
    m_player->Advance(0);
    ShowChange();
    QueueDueSounds();
    ArmNextChange();
}

void CFlashDlg::ArmNextChange()
{
    // The next change, or the time to hand the next sound to the output if that comes first.
    if (!m_player || m_player->Finished()) return;
    // Both times are on the timers' clock. With a start of 5,000,000, a change due at 800,000 and
    // a sound to queue at 5,650,000, the timer is set for 5,650,000, ahead of the change at
    // 5,800,000.
    SetTimerAt(TIMER_FLASH, std::min(m_startUs + m_player->NextDue(), NextSoundQueueUs()));
}

void CFlashDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_FLASH || !m_player) return;
    // Sounds are queued before the display work, which could delay them, and again after it for
    // those that have come due meanwhile.
    QueueDueSounds();
    if (m_player && m_player->Advance(platform::TimerClockUs() - m_startUs)) ShowChange();
    QueueDueSounds();
    // Does nothing once ShowChange has dropped the player, which is how the timer chain ends.
    ArmNextChange();
}

void CFlashDlg::ShowChange()
{
    const flash::View view = m_player->Shown();
    const bool heardOnly = m_round->settings.mode == flash::Mode::Listen;
    std::u16string text;
    switch (view.kind) {
    // The index counts from 0 while ReadyBeats is given a count from 1, so index 0 asks for 1.
    case flash::View::Ready: text = flash::ReadyBeats(view.index + 1); break;
    case flash::View::Term: text = heardOnly ? kListenMark : flash::TermShown(m_round->terms[std::size_t(view.index)]); break;
    case flash::View::Answer:
        text = u"？";
        m_phase = Phase::Answering;
        m_askedUs = platform::TimerClockUs();
        // Must be read before the player is dropped on the next line; ShowTiming follows both.
        m_nLastSlideUs = m_player->Slide();
        m_player.reset();
        ShowTiming();
        GetDlgItem(IDC_FLASH_START)->SetWindowText(kStartCaption);
        if (m_bFullScreen) Layout();
        FocusForKeys();
        ShowScore();
        break;
    case flash::View::Blank:
        // In the other modes the text stays empty, so two equal terms with a blank between them
        // are seen as two flashes.
        if (heardOnly) text = kListenMark;
        break;
    case flash::View::Nothing: break;
    }
    CWnd* display = GetDlgItem(IDC_FLASH_DISPLAY);
    CString shown;
    display->GetWindowText(shown);
    if (shown == CString(text)) return;  // 听's mark stays put between terms
    display->SetWindowText(CString(text));
    display->UpdateWindow();  // on the screen at its due time, not after whatever the loop does next
}

void CFlashDlg::Refuse(int fieldId, const CString& why)
{
    // Said under the display, where the pupil looks, not in a message box: Enter closes a box
    // and the next Enter opens it again, so a held key made it flicker at the key's repeat rate.
    if (m_bFullScreen && fieldId != IDC_FLASH_ANSWER) ToggleFullScreen();  // the field to mend is the window's
    // Passing no verdict also clears the last round's, so the message does not appear as right or
    // wrong.
    ShowResult(Verdict::None, why);
    GotoDlgCtrl(GetDlgItem(fieldId));
}

void CFlashDlg::Stop()
{
    // The timer and the sounds stop before the player goes, so nothing more of the round is shown
    // or heard. m_round is kept, since ShowCode below and a later replay need it.
    KillTimer(TIMER_FLASH);
    platform::StopSounds();
    m_player.reset();
    m_phase = Phase::Idle;
    GetDlgItem(IDC_FLASH_DISPLAY)->SetWindowText(u"");
    GetDlgItem(IDC_FLASH_START)->SetWindowText(kStartCaption);
    ShowResult(Verdict::None, u"已停止：这一题不计分。");
    ShowCode();
    if (m_bFullScreen) Layout();
    FocusForKeys();
    ShowScore();
}

void CFlashDlg::OnCheck()
{
    // The button has no effect unless an answer is being asked for, so one round cannot be counted
    // twice.
    if (m_phase == Phase::Answering) CheckAnswer();
}

void CFlashDlg::CheckAnswer()
{
    CWnd* field = GetDlgItem(IDC_FLASH_ANSWER);
    CString typed;
    field->GetWindowText(typed);
    const flash::AnswerReading answer = flash::ReadAnswer(typed.View());
    // An unreadable answer is neither right nor wrong: the score is untouched and the phase stays
    // Answering, so the pupil can type again.
    if (!answer.ok) {
        Refuse(IDC_FLASH_ANSWER, CString(answer.message));
        return;
    }
    const bool right = answer.value == m_round->total;
    m_score.Count(right);
    PlayVerdictCue(right);
    KeepRound(answer.value, right);
    // Set before the display, layout and focus calls below, so that they find the round finished.
    m_phase = Phase::Idle;
    ShowResult(right ? Verdict::Right : Verdict::Wrong, CString(flash::ResultText(right, m_round->terms, m_round->total)));
    GetDlgItem(IDC_FLASH_DISPLAY)->SetWindowText(DecimalText(m_round->total));
    ShowCode();
    ShowScore();
    if (m_bFullScreen) Layout();
    FocusForKeys();
    // Comes last, when the result is on show and the phase is Idle, so a new round may start from
    // here on.
    OfferLevel(right);
}

void CFlashDlg::OnOK()
{
    // Enter alternates between checking and starting. While a round plays it does nothing, because
    // OnStart would stop the round.
    if (m_phase == Phase::Answering) CheckAnswer();
    else if (m_phase == Phase::Idle) OnStart();
}

void CFlashDlg::OnCancel()
{
    // Esc leaves the full screen first, the round going on; then it stops a round; then it closes.
    if (m_bFullScreen) ToggleFullScreen();
    else if (m_phase == Phase::Idle) CDialog::OnCancel();
    else Stop();
}

void CFlashDlg::OnKeyDown(UINT key, UINT, UINT)
{
    // Space is likewise limited to Idle, so it cannot stop a round that is playing or discard one
    // waiting for its answer.
    if (key == VK_F11) ToggleFullScreen();
    // Space reaches the window only when no control takes it: in full screen, as 开始 would.
    else if (key == VK_SPACE && m_phase == Phase::Idle) OnStart();
}
