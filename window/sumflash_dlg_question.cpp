/*
 * Draws a question, shows its numbers and starts the wait for its result.
 */
#include "window/sumflash_dlg.h"

#include "drill/question.h"
#include "res/resource.h"

#include <algorithm>
#include <iterator>
#include <span>

void CSumflashDlg::NewQuestion()
{
    KillTimer(TIMER_REVEAL);
    m_nShowLeft = m_nShowTime;
    m_nAnswerLeft = 0;

    // Positions run 1 to m_nCount, and never past the arrays' last entry.
    const int count = std::clamp(m_nCount, 0, int(std::size(m_nNum)) - 1);
    // Skips the unused entry 0: a count of 4 covers m_nNum[1] to m_nNum[4].
    const std::span<int> numbers = std::span(m_nNum).subspan(1, std::size_t(count));
    DrawNumbers(numbers, m_nMaxValue);
    // The mode is read here, so a switch made during a question counts from the next one.
    m_nResult = QuestionResult(numbers, m_bAdd);
    for (int k = 1; k <= count; ++k) m_strNum[k] = DecimalText(m_nNum[k]);
    for (int k = 1; k <= count; ++k) GetDlgItem(IDC_ANSWER + k)->SetWindowText(m_strNum[k]);
    m_answer.SetWindowText(u"稍后显示");

    CRect rect;
    m_answer.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);
    m_frame.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);

    // OnTimer kills this timer when it fires, so each question sets it anew.
    SetTimer(TIMER_REVEAL, UINT(m_nShowTime), nullptr);
}
