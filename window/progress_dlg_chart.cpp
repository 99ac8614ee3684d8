// How the 成绩 window looks: the trainer's squared ground, blue headings, and the chart of the
// last 30 days drawn in rectangles at the chart's own size in pixels, so it is sharp at any
// scale: a bar per day for the share right, a dot per day for the highest level passed, on a
// scale of its own, joined between days next to each other.
#include "window/progress_dlg.h"

#include "drill/flash/levels.h"
#include "res/resource.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {
constexpr COLORREF kHeadInk = RGB(0, 0, 255);  // the trainer's labels
constexpr COLORREF kNoteInk = RGB(150, 60, 0);
constexpr COLORREF kChartBack = RGB(255, 255, 255);
constexpr COLORREF kFrame = RGB(150, 150, 160);
constexpr COLORREF kGrid = RGB(222, 222, 230);
constexpr COLORREF kBar = RGB(40, 110, 200);
constexpr COLORREF kLevel = RGB(225, 100, 0);
constexpr int kHeadPixels = 12;  // the dialog font's height, at 96 dpi
constexpr int kEmptyPixels = 15;
constexpr const char16_t* kTextFace = u"黑体";

CFont* MakeFont(std::unique_ptr<CFont>& font, int pixels)
{
    if (!font) {
        LOGFONT design;
        design.lfHeight = -pixels;
        design.lfWeight = FW_BOLD;
        design.lfFaceName = kTextFace;
        font = std::make_unique<CFont>();
        font->CreateFontIndirect(design);
    }
    return font.get();
}

void Fill(CDC* dc, int left, int top, int right, int bottom, COLORREF color)
{
    const CRect r(left, top, right, bottom);
    dc->FillSolidRect(&r, color);
}
}  // namespace

HBRUSH CProgressDlg::OnCtlColor(CDC* dc, CWnd* control, UINT kind)
{
    HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
    if (kind != CTLCOLOR_STATIC) return brush;
    const int id = control->GetDlgCtrlID();
    if (id >= IDC_PROGRESS_HEAD_LEVEL && id <= IDC_PROGRESS_HEAD_LAST) {
        dc->SelectObject(MakeFont(m_headFont, kHeadPixels));
        dc->SetTextColor(kHeadInk);
    } else if (id == IDC_PROGRESS_LEGEND_SHARE || id == IDC_PROGRESS_LEGEND_LEVEL) {
        dc->SelectObject(MakeFont(m_headFont, kHeadPixels));
        dc->SetTextColor(id == IDC_PROGRESS_LEGEND_SHARE ? kBar : kLevel);
    } else if (id == IDC_PROGRESS_EMPTY) {
        dc->SelectObject(MakeFont(m_emptyFont, kEmptyPixels));
    } else if (id == IDC_PROGRESS_NOTE) {
        dc->SetTextColor(kNoteInk);
    }
    // Every static on the ground, the chart's own control too: the dialog draws the chart.
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
}

BOOL CProgressDlg::OnEraseBkgnd(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CBitmap ground;
    ground.LoadBitmap(IDB_FLASH_GROUND);
    dc->FillRectWithBitmap(&client, &ground);
    CRect chart;
    GetDlgItem(IDC_PROGRESS_CHART)->GetWindowRect(&chart);
    ScreenToClient(&chart);
    DrawChart(dc, chart);
    return TRUE;
}

void CProgressDlg::DrawChart(CDC* dc, const CRect& area) const
{
    dc->FillSolidRect(&area, kChartBack);
    // One stroke is a pixel at 96 dpi, wider as the chart grows with the scale.
    const int stroke = std::max(1, int(area.Height()) / 120);
    const int left = area.left, right = area.right, top = area.top, bottom = area.bottom;
    Fill(dc, left, top, right, top + stroke, kFrame);
    Fill(dc, left, bottom - stroke, right, bottom, kFrame);
    Fill(dc, left, top, left + stroke, bottom, kFrame);
    Fill(dc, right - stroke, top, right, bottom, kFrame);

    // The plot leaves room above and below for the dots at its ends; the labels beside the
    // chart are centred on its 100% and 0 lines.
    const int pad = std::max(2 * stroke, int(area.Height()) / 21);
    const int plotTop = top + pad, plotBottom = bottom - pad, plotHeight = plotBottom - plotTop;
    for (int half = 0; half <= 2; ++half) {
        const int y = plotBottom - plotHeight * half / 2;
        Fill(dc, left + stroke, y - stroke / 2, right - stroke, y - stroke / 2 + stroke, kGrid);
    }

    // Days across the whole width, each its slot, the bar in the middle three fifths of it.
    const int width = right - left;
    const int days = int(m_progress.days.size());
    const int levels = int(flash::Levels().size());
    const auto slotLeft = [&](int i) { return left + width * i / std::max(1, days); };
    const auto centre = [&](int i) { return (slotLeft(i) + slotLeft(i + 1)) / 2; };
    const auto levelY = [&](int level) { return plotBottom - plotHeight * level / std::max(1, levels - 1); };
    for (int i = 0; i < days; ++i) {
        const progress::DayPoint& day = m_progress.days[std::size_t(i)];
        const std::optional<double> share = day.ShareRight();
        if (!share) continue;
        const int slot = slotLeft(i + 1) - slotLeft(i);
        const int barWidth = std::max(stroke, slot * 3 / 5);
        const int barLeft = centre(i) - barWidth / 2;
        // A day played with none right still shows a stub, apart from a day not played.
        const int height = std::max(2 * stroke, int(*share * plotHeight + 0.5));
        Fill(dc, barLeft, plotBottom - height, barLeft + barWidth, plotBottom, kBar);
    }

    // The line between the dots of days next to each other, a column of pixels at a time.
    const int thick = std::max(2, stroke * 2);
    for (int i = 0; i + 1 < days; ++i) {
        const auto& a = m_progress.days[std::size_t(i)].highestPassed;
        const auto& b = m_progress.days[std::size_t(i) + 1].highestPassed;
        if (!a || !b) continue;
        const int x0 = centre(i), x1 = centre(i + 1), y0 = levelY(*a), y1 = levelY(*b);
        for (int x = x0; x < x1; ++x) {
            const int ya = y0 + (y1 - y0) * (x - x0) / std::max(1, x1 - x0);
            const int yb = y0 + (y1 - y0) * (x + 1 - x0) / std::max(1, x1 - x0);
            Fill(dc, x, std::min(ya, yb) - thick / 2, x + 1, std::max(ya, yb) - thick / 2 + thick, kLevel);
        }
    }
    for (int i = 0; i < days; ++i) {
        const auto& level = m_progress.days[std::size_t(i)].highestPassed;
        if (!level) continue;
        const int slot = slotLeft(i + 1) - slotLeft(i);
        const int dot = std::max(3 * stroke, slot * 2 / 5);
        const int x = centre(i) - dot / 2, y = levelY(*level) - dot / 2;
        Fill(dc, x, y, x + dot, y + dot, kLevel);
    }
}
