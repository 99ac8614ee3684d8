#include "window/sumflash_dlg.h"

#include "drill/question.h"
#include "res/resource.h"

void CSumflashDlg::NewQuestion()
{
    KillTimer(TIMER_REVEAL);
    m_nShowLeft = m_nShowTime;
    m_nAnswerLeft = 0;

    // Positions run 1 to m_nCount, and never past the arrays' last entry.
    const Question question = DrawQuestion(m_nCount, m_nMaxValue, m_bAdd);
    m_nResult = question.result;
    for (int k = 1; k <= question.count; ++k) {
        m_nNum[k] = question.numbers[k];
        m_strNum[k] = DecimalText(m_nNum[k]);
    }
    for (int k = 1; k <= question.count; ++k) GetDlgItem(IDC_ANSWER + k)->SetWindowText(m_strNum[k]);
    m_answer.SetWindowText(u"稍后显示");

    CRect rect;
    m_answer.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);
    m_frame.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);

    SetTimer(TIMER_REVEAL, UINT(m_nShowTime), nullptr);
}
