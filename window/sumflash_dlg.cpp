/*
 * Sets the drill's defaults, ties the dialog's controls to members and routes its messages. The
 * defaults reach the controls through DoDataExchange, which OnResume also runs the other way, to
 * take in edited settings and check their ranges. A value out of range leaves the drill paused. An
 * edit to any of the four setting fields pauses it too.
 */
#include "window/sumflash_dlg.h"

#include "res/resource.h"

namespace {
constexpr const char16_t* kBlank = u"  ";
}

BEGIN_MESSAGE_MAP(CSumflashDlg, CDialog)
    ON_WM_SYSCOMMAND()
    ON_WM_PAINT()
    ON_WM_QUERYDRAGICON()
    ON_WM_TIMER()
    ON_WM_CTLCOLOR()
    ON_WM_ERASEBKGND()
    ON_BN_CLICKED(IDC_PAUSE, &CSumflashDlg::OnPause)
    ON_BN_CLICKED(IDC_RESUME, &CSumflashDlg::OnResume)
    ON_WM_CLOSE()
    ON_EN_UPDATE(IDC_MAXVALUE, &CSumflashDlg::OnSettingEdited)
    ON_EN_UPDATE(IDC_COUNT, &CSumflashDlg::OnSettingEdited)
    ON_EN_UPDATE(IDC_SHOWTIME, &CSumflashDlg::OnSettingEdited)
    ON_EN_UPDATE(IDC_ANSWERTIME, &CSumflashDlg::OnSettingEdited)
END_MESSAGE_MAP()

CSumflashDlg::CSumflashDlg()
    : CDialog(IDD_SUMFLASH_DIALOG, nullptr),
      m_pFont(nullptr),
      m_hIcon(nullptr),
      m_nNum{},
      m_nShowLeft(0),
      m_nAnswerLeft(0),
      m_nMaxValue(15),
      m_nCount(4),
      m_nShowTime(4000),
      m_nAnswerTime(2000),
      m_bAdd(true)
{
    for (int k = 1; k <= 8; ++k) m_strNum[k] = kBlank;
    m_strAnswer = kBlank;
    m_hIcon = AfxGetApp()->LoadIcon(IDR_MAINFRAME);
    m_pFont = new CFont;
    m_pFont->CreatePointFont(200, u"Arial Black");
}

CSumflashDlg::~CSumflashDlg()
{
    delete m_pFont;
}

void CSumflashDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    for (int k = 1; k <= 8; ++k) DDX_Text(dx, IDC_ANSWER + k, m_strNum[k]);
    DDX_Text(dx, IDC_ANSWER, m_strAnswer);
    DDX_Text(dx, IDC_MAXVALUE, m_nMaxValue);
    // The lowest maximum, 2, still leaves one number to draw: 1.
    DDV_MinMaxInt(dx, m_nMaxValue, 2, 1000);
    DDX_Text(dx, IDC_COUNT, m_nCount);
    // Position 8 is the last that m_strNum and m_nNum can hold.
    DDV_MinMaxInt(dx, m_nCount, 2, 8);
    DDX_Text(dx, IDC_SHOWTIME, m_nShowTime);
    DDV_MinMaxInt(dx, m_nShowTime, 500, 60000);
    DDX_Text(dx, IDC_ANSWERTIME, m_nAnswerTime);
    DDV_MinMaxInt(dx, m_nAnswerTime, 500, 60000);
    DDX_Control(dx, IDC_FRAME, m_frame);
    DDX_Control(dx, IDC_ANSWER, m_answer);
    // OnPause changes this button's id to IDC_RESUME, so the message map sends its next click to
    // OnResume.
    DDX_Control(dx, IDC_PAUSE, m_runButton);
}
