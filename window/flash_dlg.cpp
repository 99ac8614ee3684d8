#include "window/flash_dlg.h"

#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/flash/text.h"
#include "framework/timer_service.h"
#include "res/resource.h"

#include <algorithm>
#include <random>
#include <string>

namespace {
constexpr const char16_t* kStartCaption = u"开始";
constexpr const char16_t* kStopCaption = u"停止";
constexpr COLORREF kDisplayBack = RGB(16, 16, 24);
constexpr COLORREF kDisplayText = RGB(240, 240, 240);

std::u16string Signed(std::int64_t term, bool first)
{
    const std::u16string digits(DecimalText(term < 0 ? -term : term).View());
    if (first) return digits;
    return (term < 0 ? u" − " : u" + ") + digits;
}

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

BEGIN_MESSAGE_MAP(CFlashDlg, CDialog)
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_FLASH_START, &CFlashDlg::OnStart)
    ON_BN_CLICKED(IDC_FLASH_REPLAY, &CFlashDlg::OnReplay)
    ON_BN_CLICKED(IDC_FLASH_CHECK, &CFlashDlg::OnCheck)
    ON_CBN_SELCHANGE(IDC_FLASH_LEVEL, &CFlashDlg::OnLevelChosen)
    ON_BN_CLICKED(IDC_FLASH_SUBTRACT, &CFlashDlg::OnSubtract)
    ON_STN_DBLCLK(IDC_FLASH_DISPLAY, &CFlashDlg::ToggleFullScreen)
    ON_WM_KEYDOWN()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CFlashDlg::CFlashDlg()
    : CDialog(IDD_FLASH_DIALOG, nullptr),
      m_pDigitsFont(nullptr),
      m_nChoice(0),
      m_nDigits(2),
      m_nTerms(5),
      m_nFlashMs(700),
      m_nGapMs(100),
      m_bSubtract(false),
      m_phase(Phase::Idle),
      m_startUs(0),
      m_bFullScreen(false),
      m_nRefreshMilliHz(0)
{
}

CFlashDlg::~CFlashDlg()
{
    delete m_pDigitsFont;
}

void CFlashDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_FLASH_LEVEL, m_levelList);
    DDX_Control(dx, IDC_FLASH_SUBTRACT, m_subtractBox);
    DDX_Text(dx, IDC_FLASH_DIGITS, m_nDigits);
    DDV_MinMaxInt(dx, m_nDigits, flash::kMinDigits, flash::kMaxDigits);
    DDX_Text(dx, IDC_FLASH_TERMS, m_nTerms);
    DDV_MinMaxInt(dx, m_nTerms, flash::kMinTerms, flash::kMaxTerms);
    DDX_Text(dx, IDC_FLASH_FLASHMS, m_nFlashMs);
    DDV_MinMaxInt(dx, m_nFlashMs, flash::kMinFlashMs, flash::kMaxFlashMs);
    DDX_Text(dx, IDC_FLASH_GAPMS, m_nGapMs);
    DDV_MinMaxInt(dx, m_nGapMs, flash::kMinGapMs, flash::kMaxGapMs);
}

BOOL CFlashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (std::size_t i = 0; i < flash::Levels().size(); ++i) {
        CString name;
        name.Format(u"第 %d 级：%s", int(i) + 1, CString(flash::LevelName(flash::Levels()[i])));
        m_levelList.AddString(name);
    }
    m_levelList.AddString(u"自定义");
    NameFields();
    for (int id = IDC_FLASH_DISPLAY; id <= IDC_FLASH_CODE_LABEL; ++id)
        if (GetDlgItem(id)) m_controls.push_back(id);
    Layout();
    ShowSettings();
    ShowScore();
    ShowTiming();
    GetDlgItem(IDC_FLASH_START)->SetFocus();
    return FALSE;
}

flash::Settings CFlashDlg::ChosenSettings() const
{
    if (m_nChoice < int(flash::Levels().size())) return flash::LevelSettings(m_nChoice);
    return flash::CustomSettings(m_nDigits, m_nTerms, m_nFlashMs, m_nGapMs, m_bSubtract);
}

void CFlashDlg::ShowSettings()
{
    const bool custom = m_nChoice == int(flash::Levels().size());
    m_levelList.SetCurSel(m_nChoice);
    // A level adds only: subtraction and the fields are the custom settings'.
    for (int id : {IDC_FLASH_DIGITS, IDC_FLASH_TERMS, IDC_FLASH_FLASHMS, IDC_FLASH_GAPMS, IDC_FLASH_SUBTRACT,
                   IDC_FLASH_CUSTOM_LABEL1, IDC_FLASH_CUSTOM_LABEL2, IDC_FLASH_CUSTOM_LABEL3, IDC_FLASH_CUSTOM_LABEL4})
        GetDlgItem(id)->ShowWindow(custom ? SW_SHOWNORMAL : SW_HIDE);
    m_subtractBox.SetCheck(m_bSubtract ? BST_CHECKED : BST_UNCHECKED);
}

void CFlashDlg::ShowTiming()
{
    // Where the screen tells its rate, each change falls on the frame nearest its time.
    m_nRefreshMilliHz = GetRefreshMilliHz();
    CString text;
    if (m_nRefreshMilliHz == 0) {
        text = u"计时：每口从开始时刻算起，精确到微秒（屏幕未告知刷新率，未按帧取整）";
    } else {
        const int hundredths = (m_nRefreshMilliHz % 1000 + 5) / 10;
        CString rate;
        if (hundredths == 0) rate.Format(u"%d", m_nRefreshMilliHz / 1000);
        else rate.Format(hundredths % 10 ? u"%d.%d%d" : u"%d.%d", m_nRefreshMilliHz / 1000, hundredths / 10, hundredths % 10);
        text.Format(u"计时：每口从开始时刻算起，按屏幕 %s Hz 的帧取整", rate);
    }
    GetDlgItem(IDC_FLASH_TIMING)->SetWindowText(text);
}

void CFlashDlg::ShowScore()
{
    CString text;
    text.Format(u"本次：答对 %d / %d 题　连对 %d　最多连对 %d", m_score.right, m_score.asked, m_score.streak, m_score.bestStreak);
    GetDlgItem(IDC_FLASH_SCORE)->SetWindowText(text);
    // The caption says it too, and when the answer is due: seen from across a classroom, and
    // by whatever reads window titles.
    CString caption = u"闪电心算";
    if (m_phase == Phase::Answering) caption = CString(std::u16string(caption.View()) + u"　请输入答案");
    if (m_score.asked > 0) {
        CString score;
        score.Format(u"%s　答对 %d / %d", caption, m_score.right, m_score.asked);
        caption = score;
    }
    SetWindowText(caption);
}

void CFlashDlg::OnLevelChosen()
{
    // A round under way keeps its level.
    if (m_phase != Phase::Playing && m_levelList.GetCurSel() != CB_ERR) m_nChoice = m_levelList.GetCurSel();
    ShowSettings();
}

void CFlashDlg::OnSubtract()
{
    m_bSubtract = m_subtractBox.GetCheck() == BST_CHECKED;
}

void CFlashDlg::OnStart()
{
    if (m_phase == Phase::Playing) {
        Stop();
        return;
    }
    CWnd* codeField = GetDlgItem(IDC_FLASH_CODE);
    const std::u16string code = Typed(codeField);
    // A code other than the round just shown is one typed in: play that round.
    if (!code.empty() && (!m_round || code != flash::MakeRoundCode(m_round->settings, m_round->seed))) {
        const flash::CodeReading reading = flash::ReadRoundCode(code);
        if (!reading.ok) {
            AfxMessageBox(CString(reading.message));
            codeField->SetFocus();
            return;
        }
        const flash::Settings& s = reading.settings;
        if (s.level == flash::kCustom) {
            m_nChoice = int(flash::Levels().size());
            m_nDigits = s.digits;
            m_nTerms = s.terms;
            m_nFlashMs = s.flashMs;
            m_nGapMs = s.gapMs;
            m_bSubtract = s.subtract;
            UpdateData(FALSE);
        } else {
            m_nChoice = s.level;
        }
        ShowSettings();
        Play(flash::DrawRound(s, reading.seed));
        return;
    }
    if (m_nChoice == int(flash::Levels().size()) && !UpdateData(TRUE)) return;
    const flash::Settings settings = ChosenSettings();
    Play(flash::DrawRound(settings, FreshSeed(settings)));
}

void CFlashDlg::OnReplay()
{
    if (m_phase == Phase::Playing || !m_round) return;
    Play(flash::DrawRound(m_round->settings, m_round->seed));
}

void CFlashDlg::Play(const flash::Round& round)
{
    m_round = round;
    ShowTiming();
    m_player = std::make_unique<flash::Player>(flash::MakeSchedule(round.settings, m_nRefreshMilliHz));
    m_phase = Phase::Playing;
    for (int id : {IDC_FLASH_ANSWER, IDC_FLASH_CODE, IDC_FLASH_RESULT}) GetDlgItem(id)->SetWindowText(u"");
    GetDlgItem(IDC_FLASH_START)->SetWindowText(kStopCaption);
    m_startUs = platform::TimerClockUs();
    m_player->Advance(0);
    ShowChange();
    ArmNextChange();
}

void CFlashDlg::ArmNextChange()
{
    if (!m_player || m_player->Finished()) return;
    SetTimerAt(TIMER_FLASH, m_startUs + m_player->NextDue());
}

void CFlashDlg::OnTimer(UINT_PTR id)
{
    if (id != TIMER_FLASH || !m_player) return;
    if (m_player->Advance(platform::TimerClockUs() - m_startUs)) ShowChange();
    ArmNextChange();
}

void CFlashDlg::ShowChange()
{
    const flash::View view = m_player->Shown();
    std::u16string text;
    switch (view.kind) {
    case flash::View::Ready:
        for (int k = 0; k <= view.index; ++k) text += k ? u" ●" : u"●";
        break;
    case flash::View::Term: {
        const std::int64_t term = m_round->terms[std::size_t(view.index)];
        text = (term < 0 ? u"−" : u"") + std::u16string(DecimalText(term < 0 ? -term : term).View());
        break;
    }
    case flash::View::Answer:
        text = u"？";
        m_phase = Phase::Answering;
        m_player.reset();
        GetDlgItem(IDC_FLASH_START)->SetWindowText(kStartCaption);
        if (m_bFullScreen) Layout();
        GetDlgItem(IDC_FLASH_ANSWER)->SetFocus();
        ShowScore();
        break;
    case flash::View::Nothing:
    case flash::View::Blank: break;
    }
    CWnd* display = GetDlgItem(IDC_FLASH_DISPLAY);
    display->SetWindowText(CString(text));
    display->UpdateWindow();  // on the screen at its due time, not after whatever the loop does next
}

void CFlashDlg::Stop()
{
    KillTimer(TIMER_FLASH);
    m_player.reset();
    m_phase = Phase::Idle;
    GetDlgItem(IDC_FLASH_DISPLAY)->SetWindowText(u"");
    GetDlgItem(IDC_FLASH_START)->SetWindowText(kStartCaption);
    GetDlgItem(IDC_FLASH_RESULT)->SetWindowText(u"已停止：这一题不计分。");
    GetDlgItem(IDC_FLASH_CODE)->SetWindowText(CString(flash::MakeRoundCode(m_round->settings, m_round->seed)));
    GetDlgItem(IDC_FLASH_START)->SetFocus();
    ShowScore();
}

void CFlashDlg::OnCheck()
{
    if (m_phase == Phase::Answering) CheckAnswer();
}

void CFlashDlg::CheckAnswer()
{
    CWnd* field = GetDlgItem(IDC_FLASH_ANSWER);
    CString typed;
    field->GetWindowText(typed);
    const flash::AnswerReading answer = flash::ReadAnswer(typed.View());
    if (!answer.ok) {
        AfxMessageBox(CString(answer.message));
        field->SetFocus();
        return;
    }
    const bool right = answer.value == m_round->total;
    m_score.Count(right);
    std::u16string terms;
    for (std::size_t i = 0; i < m_round->terms.size(); ++i) terms += Signed(m_round->terms[i], i == 0);
    CString result;
    result.Format(u"%s正确答案是 %d。\n%s = %d", right ? u"对了！" : u"不对。", m_round->total, CString(terms), m_round->total);
    GetDlgItem(IDC_FLASH_RESULT)->SetWindowText(result);
    GetDlgItem(IDC_FLASH_DISPLAY)->SetWindowText(DecimalText(m_round->total));
    GetDlgItem(IDC_FLASH_CODE)->SetWindowText(CString(flash::MakeRoundCode(m_round->settings, m_round->seed)));
    m_phase = Phase::Idle;
    ShowScore();
    if (m_bFullScreen) Layout();
    GetDlgItem(IDC_FLASH_START)->SetFocus();
}

void CFlashDlg::OnOK()
{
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
    if (key == VK_F11) ToggleFullScreen();
}

void CFlashDlg::ToggleFullScreen()
{
    m_bFullScreen = !m_bFullScreen;
    SetFullScreen(m_bFullScreen);
    Layout();
    // The keys go on where they went: to the answer while it is asked, else to the start button.
    if (m_phase == Phase::Answering) GetDlgItem(IDC_FLASH_ANSWER)->SetFocus();
    else if (!m_bFullScreen) GetDlgItem(IDC_FLASH_START)->SetFocus();
    Invalidate(TRUE);
}

void CFlashDlg::OnSize(UINT, int, int)
{
    Layout();
}

void CFlashDlg::Layout()
{
    CRect client, designed, display;
    // Before OnInitDialog there is nothing to lay out. The places are read each time: they
    // change with the scale of the screen the window is on.
    if (m_controls.empty() || !GetTemplatePlace(0, designed) || !GetTemplatePlace(IDC_FLASH_DISPLAY, display)) return;
    GetClientRect(&client);
    // A larger window gives the display its growth; the rest keeps below it, the texts widen.
    const int wider = std::max(0, int(client.Width() - designed.Width()));
    const int taller = std::max(0, int(client.Height() - designed.Height()));
    display.right += wider;
    display.bottom += taller;
    for (int id : m_controls) {
        CRect place;
        CWnd* control = GetDlgItem(id);
        if (id == IDC_FLASH_DISPLAY || !GetTemplatePlace(id, place)) continue;
        if (!m_bFullScreen) {
            place.top += taller;
            place.bottom += taller;
            if (id == IDC_FLASH_RESULT || id == IDC_FLASH_SCORE || id == IDC_FLASH_TIMING) place.right += wider;
            control->MoveWindow(&place);
            control->ShowWindow(SW_SHOWNORMAL);
        } else if (id == IDC_FLASH_ANSWER && m_phase == Phase::Answering) {
            // Below the display, centred, at twice its height in the window.
            const int width = place.Width() * 2, height = place.Height() * 2;
            const CRect below{(client.Width() - width) / 2, client.bottom - height * 2, (client.Width() + width) / 2, client.bottom - height};
            control->MoveWindow(&below);
            control->ShowWindow(SW_SHOWNORMAL);
            display.bottom = below.top - height;
        } else {
            control->ShowWindow(SW_HIDE);
        }
    }
    if (m_bFullScreen) {
        display.left = client.left;
        display.top = client.top;
        display.right = client.right;
        if (m_phase != Phase::Answering) display.bottom = client.bottom;
    }
    GetDlgItem(IDC_FLASH_DISPLAY)->MoveWindow(&display);
    if (!m_bFullScreen) ShowSettings();

    // The digits fill about half the display's height; the static control shrinks a text too wide.
    LOGFONT font;
    font.lfHeight = -std::max(1, int(display.Height() / 2));
    font.lfFaceName = u"Arial Black";
    delete m_pDigitsFont;
    m_pDigitsFont = new CFont;
    m_pDigitsFont->CreateFontIndirect(font);
    GetDlgItem(IDC_FLASH_DISPLAY)->Invalidate(TRUE);
}

HBRUSH CFlashDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    if (control->GetDlgCtrlID() != IDC_FLASH_DISPLAY) return brush;
    dc->SelectObject(m_pDigitsFont);
    dc->SetTextColor(kDisplayText);
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

BOOL CFlashDlg::OnEraseBkgnd(CDC* dc)
{
    const BOOL erased = CDialog::OnEraseBkgnd(dc);
    // Light digits on a dark display, as a projector shows them best; all dark in full screen.
    CRect display;
    if (m_bFullScreen) {
        GetClientRect(&display);
    } else {
        GetDlgItem(IDC_FLASH_DISPLAY)->GetWindowRect(&display);
        ScreenToClient(&display);
    }
    dc->FillSolidRect(&display, kDisplayBack);
    return erased;
}
