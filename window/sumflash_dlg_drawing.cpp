// How the main window looks: the picture behind everything, the coloured texts over it.
#include "window/sumflash_dlg.h"

#include "res/resource.h"

// Copies the picture at its own size, one pixel to one, and returns TRUE because nothing is left
// for the default erase to do.
BOOL CSumflashDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CDC memory;
    memory.CreateCompatibleDC(dc);
    CBitmap picture;
    picture.LoadBitmap(IDB_BACKGROUND);
    CBitmap* previous = memory.SelectObject(&picture);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // A bitmap can't be deleted while a device context holds it, so the old one goes back first.
    memory.SelectObject(previous);
    picture.DeleteObject();
    memory.DeleteDC();
    return TRUE;
}

HBRUSH CSumflashDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    const int id = control->GetDlgCtrlID();
    if (id == IDC_ANSWER) {
        dc->SelectObject(m_pFont);
        dc->SetBkMode(TRANSPARENT);
        dc->SetTextColor(RGB(255, 64, 255));
    } else if (id >= IDC_NUM1 && id <= IDC_NUM8) {
        dc->SelectObject(m_pFont);
        dc->SetTextColor(RGB(0, 0, 255));
        dc->SetBkMode(TRANSPARENT);
    } else if (id >= IDC_HINT_MAXVALUE && id <= IDC_HINT_ANSWERTIME) {
        dc->SetTextColor(RGB(255, 255, 255));
        dc->SetBkMode(TRANSPARENT);
    } else {
        return brush;
    }
    // The null brush paints nothing, so the picture shows behind the text. Old text isn't wiped by
    // the control either: whoever changes a text must invalidate its area with erasing, as
    // RevealAnswer does.
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

void CSumflashDlg::OnPaint()
{
    if (!IsIconic()) {
        CDialog::OnPaint();
        return;
    }
    CPaintDC dc(this);
    SendMessage(WM_ICONERASEBKGND, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), 0);
    const int cxIcon = GetSystemMetrics(SM_CXICON);
    const int cyIcon = GetSystemMetrics(SM_CYICON);
    CRect client;
    GetClientRect(&client);
    // The added 1 rounds an odd gap up: a client 35 wide and an icon 32 wide give (35 - 32 + 1) /
    // 2 = 2.
    const int x = (client.Width() - cxIcon + 1) / 2;
    const int y = (client.Height() - cyIcon + 1) / 2;
    dc.DrawIcon(x, y, m_hIcon);
}

HCURSOR CSumflashDlg::OnQueryDragIcon()
{
    return static_cast<HCURSOR>(m_hIcon);
}
