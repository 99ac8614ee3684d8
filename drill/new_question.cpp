/*
 * Sets up the next question: stops the reveal timer, draws the operands, computes their exact sum
 * or product, shows them with a placeholder for the answer, and starts the timer again.
 */
#include "drill/crt_random.h"
#include "drill/sumflash_dlg.h"

#include "res/resource.h"

#include <iterator>

void CSumflashDlg::NewQuestion()
{
    KillTimer(TIMER_REVEAL);
    m_nShowLeft = m_nShowTime;
    m_nAnswerLeft = 0;
    m_nResult = ExactInteger();

    // Positions run 1 to m_nCount, and never past the arrays' last entry.
    const int last = std::min(m_nCount, int(std::size(m_nNum)) - 1);
    for (int k = 1; k <= last; ++k) {
        m_nNum[k] = CrtRand() % (m_nMaxValue - 1) + 1;
        m_strNum[k] = DecimalText(m_nNum[k]);
    }
    for (int k = 1; k <= last; ++k) {
        if (m_bAdd) {
            m_nResult += std::uint32_t(m_nNum[k]);
        } else {
            // A zero total would hold the product at zero, so it becomes 1 before the first
            // factor.
            if (m_nResult.IsZero()) m_nResult = ExactInteger(1);
            m_nResult *= std::uint32_t(m_nNum[k]);
        }
    }
    for (int k = 1; k <= last; ++k) GetDlgItem(IDC_ANSWER + k)->SetWindowText(m_strNum[k]);
    m_answer.SetWindowText(u"稍后显示");

    CRect rect;
    // GetWindowRect gives screen coordinates, while InvalidateRect takes client ones, hence the
    // conversion.
    m_answer.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);
    m_frame.GetWindowRect(rect);
    ScreenToClient(rect);
    InvalidateRect(rect, TRUE);

    SetTimer(TIMER_REVEAL, UINT(m_nShowTime), nullptr);
}
