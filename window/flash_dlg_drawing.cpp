// How the trainer looks: the classic window's pale squared ground with bold blue labels, a
// dark display with light digits, the verdict in green or red.
#include "window/flash_dlg.h"

#include "res/resource.h"

#include <algorithm>

namespace {
constexpr COLORREF kDisplayBack = RGB(16, 16, 24);
constexpr COLORREF kDisplayText = RGB(240, 240, 240);
constexpr COLORREF kLabelInk = RGB(0, 0, 255);  // the classic window's labels
constexpr COLORREF kScoreInk = RGB(32, 44, 96);
constexpr COLORREF kScoreOnDark = RGB(200, 204, 220);
// On the ground, and lighter on the dark display and full screen.
constexpr COLORREF kRight = RGB(0, 122, 40), kRightOnDark = RGB(110, 230, 140);
constexpr COLORREF kWrong = RGB(204, 24, 24), kWrongOnDark = RGB(255, 128, 128);
constexpr int kLabelPixels = 12;   // the dialog font's height, at 96 dpi
constexpr int kResultPixels = 15;
constexpr const char16_t* kDigitsFace = u"Arial Black";
constexpr const char16_t* kTextFace = u"黑体";
constexpr const char16_t* kSongFace = u"宋体";

bool IsLabel(int id)
{
    return id == IDC_FLASH_ANSWER_LABEL || id == IDC_FLASH_CODE_LABEL || id == IDC_FLASH_MODE_LABEL || id == IDC_FLASH_VOLUME_LABEL ||
           (id >= IDC_FLASH_CUSTOM_LABEL1 && id <= IDC_FLASH_CUSTOM_LABEL4);
}
}  // namespace

CFont* CFlashDlg::FontOf(int pixelHeight, int weight, const char16_t* face)
{
    std::unique_ptr<CFont>& font = m_fonts[{pixelHeight, weight, face}];
    if (!font) {
        LOGFONT design;
        design.lfHeight = -std::max(1, pixelHeight);
        design.lfWeight = weight;
        design.lfFaceName = face;
        font = std::make_unique<CFont>();
        font->CreateFontIndirect(design);
    }
    return font.get();
}

HBRUSH CFlashDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    const int id = control->GetDlgCtrlID();
    // Sizes taken from places in pixels are given to the font at 96 dpi.
    const UINT dpi = GetDpiForWindow();
    const auto at96 = [dpi](int pixels) { return int(pixels * 96 / int(dpi)); };
    if (id == IDC_FLASH_DISPLAY) {
        // The full-width "？" of a Song face sits at the left of its cell; the sans face's is centred.
        const bool asking = m_phase == Phase::Answering;
        dc->SelectObject(FontOf(at96(m_nDigitsHeight), asking ? FW_BOLD : 0, asking ? kTextFace : kDigitsFace));
        dc->SetTextColor(m_verdict == Verdict::Right ? kRightOnDark : m_verdict == Verdict::Wrong ? kWrongOnDark : kDisplayText);
    } else if (id == IDC_FLASH_RESULT) {
        // Under the full screen's "？", which is the sans face at hundreds of pixels, a line
        // in the same face changes the mark's antialiasing from one paint to the next (the
        // font engine shares the face between sizes): the line is in the Song face there.
        const bool underMark = m_bFullScreen && m_phase == Phase::Answering;
        dc->SelectObject(FontOf(m_nTextHeight ? at96(m_nTextHeight) : kResultPixels, FW_BOLD, underMark ? kSongFace : kTextFace));
        const bool dark = m_bFullScreen;
        dc->SetTextColor(m_verdict == Verdict::Right ? (dark ? kRightOnDark : kRight)
                         : m_verdict == Verdict::Wrong ? (dark ? kWrongOnDark : kWrong)
                                                       : (dark ? kScoreOnDark : kScoreInk));
    } else if (id == IDC_FLASH_SCORE) {
        dc->SelectObject(FontOf(m_nTextHeight ? at96(m_nTextHeight) * 3 / 4 : kLabelPixels, FW_BOLD, kTextFace));
        dc->SetTextColor(m_bFullScreen ? kScoreOnDark : kScoreInk);
    } else if (IsLabel(id)) {
        dc->SelectObject(FontOf(kLabelPixels, FW_BOLD, kTextFace));
        dc->SetTextColor(kLabelInk);
    } else {
        return brush;
    }
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

BOOL CFlashDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    if (m_bFullScreen) {
        // All dark, as a projector shows light digits best.
        dc->FillSolidRect(&client, kDisplayBack);
        return TRUE;
    }
    CBitmap ground;
    ground.LoadBitmap(IDB_FLASH_GROUND);
    dc->FillRectWithBitmap(&client, &ground);
    CRect display;
    GetDlgItem(IDC_FLASH_DISPLAY)->GetWindowRect(&display);
    ScreenToClient(&display);
    dc->FillSolidRect(&display, kDisplayBack);
    return TRUE;
}
