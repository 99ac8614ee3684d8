// Where the trainer's controls go: the template's places, grown with the window, or the
// display over the whole screen.
#include "window/flash_dlg.h"

#include "res/resource.h"

#include <algorithm>

namespace {
// The right-hand column keeps to the right edge as the window widens.
bool KeepsRight(int id)
{
    return id == IDC_FLASH_START || id == IDC_FLASH_REPLAY || id == IDC_FLASH_CODE || id == IDC_FLASH_CODE_LABEL ||
           id == IDC_FLASH_PROGRESS;
}

// The lines under the display widen with it.
bool Widens(int id)
{
    return id == IDC_FLASH_RESULT || id == IDC_FLASH_SCORE;
}
}  // namespace

void CFlashDlg::ToggleFullScreen()
{
    m_bFullScreen = !m_bFullScreen;
    SetFullScreen(m_bFullScreen);
    ShowTiming();
    Layout();
    FocusForKeys();
}

void CFlashDlg::FocusForKeys()
{
    // The keys go on where they went: to the answer while it is asked, else to 开始; in full
    // screen, where 开始 is hidden, to the window itself, which takes Enter and Space for it.
    if (m_phase == Phase::Answering) GetDlgItem(IDC_FLASH_ANSWER)->SetFocus();
    else if (m_bFullScreen) SetFocus();
    else GetDlgItem(IDC_FLASH_START)->SetFocus();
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
    m_nTextHeight = 0;  // the dialog's own font

    if (!m_bFullScreen) {
        // A larger window gives the display its growth; the rest keeps below it, the right
        // column at the right edge, the lines under the display as wide as it.
        const int wider = std::max(0, int(client.Width() - designed.Width()));
        const int taller = std::max(0, int(client.Height() - designed.Height()));
        display.right += wider;
        display.bottom += taller;
        for (int id : m_controls) {
            CRect place;
            if (id == IDC_FLASH_DISPLAY || !GetTemplatePlace(id, place)) continue;
            place.OffsetRect(KeepsRight(id) ? wider : 0, taller);
            if (Widens(id)) place.right += wider;
            CWnd* control = GetDlgItem(id);
            control->MoveWindow(&place);
            control->ShowWindow(SW_SHOWNORMAL);
        }
    } else {
        // The display alone; below it the answer field while it is asked, the verdict and the
        // score after it, all centred and large enough to read across a classroom.
        display = client;
        const bool verdict = m_phase == Phase::Idle && m_verdict != Verdict::None;
        const bool asking = m_phase == Phase::Answering;
        const int line = std::max(1, int(client.Height() / 18));
        CRect answer;
        GetTemplatePlace(IDC_FLASH_ANSWER, answer);
        const int answerWidth = answer.Width() * 2, answerHeight = answer.Height() * 2;
        for (int id : m_controls) {
            if (id == IDC_FLASH_DISPLAY) continue;
            CWnd* control = GetDlgItem(id);
            CRect place;
            if (id == IDC_FLASH_ANSWER && m_phase == Phase::Answering) {
                place = CRect{(client.Width() - answerWidth) / 2, client.bottom - answerHeight * 2, (client.Width() + answerWidth) / 2,
                              client.bottom - answerHeight};
                display.bottom = place.top - answerHeight;
            } else if (asking && id == IDC_FLASH_RESULT) {
                // Under the field, for why an answer was not taken.
                place = CRect{client.left + line, client.bottom - answerHeight, client.right - line, client.bottom};
            } else if (verdict && id == IDC_FLASH_RESULT) {
                place = CRect{client.left + line, client.bottom - line * 6, client.right - line, client.bottom - line * 3};
                display.bottom = place.top - line / 2;
            } else if (verdict && id == IDC_FLASH_SCORE) {
                place = CRect{client.left + line, client.bottom - line * 5 / 2, client.right - line, client.bottom - line};
            } else {
                control->ShowWindow(SW_HIDE);
                continue;
            }
            control->MoveWindow(&place);
            control->ShowWindow(SW_SHOWNORMAL);
        }
        if (verdict) m_nTextHeight = line * 2 / 3;
        if (asking) m_nTextHeight = answerHeight / 2;
    }
    GetDlgItem(IDC_FLASH_DISPLAY)->MoveWindow(&display);
    ShowSettings();
    // The digits fill about half the display's height; the static control shrinks a text too wide.
    m_nDigitsHeight = std::max(1, int(display.Height() / 2));
    // The dark under the display and the ground moved with the controls: all of it anew.
    Invalidate(TRUE);
}
