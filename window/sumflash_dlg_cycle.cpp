#include "window/sumflash_dlg.h"

#include "drill/countdown.h"
#include "res/resource.h"

namespace {
constexpr const char16_t* kRunningCaption = u"●心算进行中";
constexpr const char16_t* kPausedCaption = u"■设置中，单击继续……";
constexpr const char16_t* kDisplayCountdown = u"●心算进行中   [%d 〞%d]";
constexpr const char16_t* kAnswerCountdown = u"●请对照答案    [%d 〞%d]";
}  // namespace

BOOL CSumflashDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    AddWindowMenuEntries();
    NameSettingFields();
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    SetTimer(TIMER_QUESTION, UINT(m_nAnswerTime + m_nShowTime), nullptr);
    SetTimer(TIMER_COUNTDOWN, UINT(kCountdownStepMs), nullptr);
    NewQuestion();
    ShowRangeHints(FALSE);
    return TRUE;
}

void CSumflashDlg::OnTimer(UINT_PTR id)
{
    switch (id) {
    case TIMER_QUESTION: NewQuestion(); break;
    case TIMER_REVEAL:
        // One reveal per question, however the display and answer times compare.
        KillTimer(TIMER_REVEAL);
        RevealAnswer();
        break;
    case TIMER_COUNTDOWN: TickCountdown(); break;
    default: break;
    }
    CDialog::OnTimer(id);
}

void CSumflashDlg::RevealAnswer()
{
    m_nAnswerLeft = m_nAnswerTime;
    m_strAnswer = CString(m_nResult.ToDecimal());
    CRect rect;
    m_answer.GetWindowRect(rect);
    ScreenToClient(rect);
    m_answer.SetWindowText(m_strAnswer);
    InvalidateRect(rect, TRUE);
}

void CSumflashDlg::TickCountdown()
{
    if (m_runButton.GetDlgCtrlID() != IDC_PAUSE) return;
    Countdown countdown{m_nShowLeft, m_nAnswerLeft};
    const bool displaying = StepCountdown(countdown);
    m_nShowLeft = countdown.showLeft;
    m_nAnswerLeft = countdown.answerLeft;
    const int left = displaying ? m_nShowLeft : m_nAnswerLeft;
    CString text;
    text.Format(displaying ? kDisplayCountdown : kAnswerCountdown, left / 1000, left % 1000 / 100);
    m_runButton.SetWindowText(text);
}

void CSumflashDlg::OnPause()
{
    KillTimer(TIMER_QUESTION);
    KillTimer(TIMER_REVEAL);
    KillTimer(TIMER_COUNTDOWN);
    m_runButton.SetDlgCtrlID(IDC_RESUME);
    m_runButton.SetWindowText(kPausedCaption);
    ShowRangeHints(TRUE);
    Invalidate(TRUE);
}

void CSumflashDlg::OnSettingEdited()
{
    OnPause();
}

void CSumflashDlg::OnResume()
{
    // Saved and checked before the question, so that no question is drawn from a bad value.
    if (!UpdateData(TRUE)) return;
    NewQuestion();
    // RestartTimers saves and checks once more, as it never starts the timers from unchecked
    // values. Should that fail, its message is shown and the drill stays wholly paused: the
    // new question's reveal must not come either.
    if (!RestartTimers()) {
        OnPause();
        return;
    }
    m_runButton.SetDlgCtrlID(IDC_PAUSE);
    m_runButton.SetWindowText(kRunningCaption);
    ShowRangeHints(FALSE);
}

BOOL CSumflashDlg::RestartTimers()
{
    if (!UpdateData(TRUE)) return FALSE;
    SetTimer(TIMER_QUESTION, UINT(m_nAnswerTime + m_nShowTime), nullptr);
    SetTimer(TIMER_COUNTDOWN, UINT(kCountdownStepMs), nullptr);
    for (int k = 8; k >= 3; --k) GetDlgItem(IDC_ANSWER + k)->ShowWindow(m_nCount >= k ? SW_SHOWNORMAL : SW_HIDE);
    return TRUE;
}

void CSumflashDlg::ShowRangeHints(BOOL show)
{
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id)
        GetDlgItem(id)->ShowWindow(show ? SW_SHOWNORMAL : SW_HIDE);
    DescribeSettingFields(show);
}

void CSumflashDlg::OnClose()
{
    CDialog::OnClose();
}
