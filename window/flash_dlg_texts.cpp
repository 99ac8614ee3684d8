// What the trainer says besides the display: which settings show, the score, the verdict, and
// how it times the round.
#include "window/flash_dlg.h"

#include "drill/flash/levels.h"
#include "drill/flash/round_text.h"
#include "res/resource.h"

void CFlashDlg::ShowSettings()
{
    const bool custom = m_nChoice == int(flash::Levels().size());
    m_levelList.SetCurSel(m_nChoice);
    // A level adds only: subtraction and the fields are the custom settings'.
    for (int id : {IDC_FLASH_DIGITS, IDC_FLASH_TERMS, IDC_FLASH_FLASHTIME, IDC_FLASH_GAPTIME, IDC_FLASH_SUBTRACT,
                   IDC_FLASH_CUSTOM_LABEL1, IDC_FLASH_CUSTOM_LABEL2, IDC_FLASH_CUSTOM_LABEL3, IDC_FLASH_CUSTOM_LABEL4})
        GetDlgItem(id)->ShowWindow(custom && !m_bFullScreen ? SW_SHOWNORMAL : SW_HIDE);
    m_subtractBox.SetCheck(m_bSubtract ? BST_CHECKED : BST_UNCHECKED);
    ShowSoundSettings();
}

void CFlashDlg::ShowTiming()
{
    // Where the screen tells its rate, each change falls on the frame nearest its time. It is
    // the teacher's to know, not the pupil's to read: a tip on the display, in the window
    // only, where a full screen would have it over the terms wherever the pointer rests.
    m_nRefreshMilliHz = GetRefreshMilliHz();
    const CString tip = m_bFullScreen ? CString() : CString(flash::TimingText(m_nRefreshMilliHz, m_nLastSlideUs));
    GetDlgItem(IDC_FLASH_DISPLAY)->SetToolTip(tip);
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

void CFlashDlg::ShowResult(Verdict verdict, const CString& text)
{
    // The colour is drawn from m_verdict; the words say it as well, for who cannot tell green from red.
    CWnd* line = GetDlgItem(IDC_FLASH_RESULT);
    CString shown;
    line->GetWindowText(shown);
    if (verdict == m_verdict && shown == text) return;  // the same refusal again draws nothing
    m_verdict = verdict;
    line->SetWindowText(text);
}
