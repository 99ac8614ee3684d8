// A single-line static control given text wider than itself shows it whole, by the same
// rule on both backends: smaller on one line while that stays readable, else on two lines.
// Read back from the control's own painting, in the large font the program's number
// fields use, down to the product of eight numbers below 1000. And a change of its text
// is painted before UpdateWindow returns, as the flash trainer's display needs.
#include "tests/shared/framework_fixture.h"
#include "tests/shared/framework_fixture_resources.h"
#include "tests/support/check.h"
#include "tests/support/painted.h"
#include "tests/support/screen.h"
#include "framework/framework.h"
#include "framework/testing.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr COLORREF kInk = RGB(0, 0, 255);

class FitDialog : public CDialog {
public:
    FitDialog() : CDialog(IDD_FIT) { m_font.CreatePointFont(240, u"宋体"); }
    int linePaints = 0;  // the line asks for its colours each time it paints

protected:
    HBRUSH OnCtlColor(CDC* dc, CWnd* control, UINT kind)
    {
        HBRUSH brush = CDialog::OnCtlColor(dc, control, kind);
        if (control->GetDlgCtrlID() == IDC_LINE) {
            ++linePaints;
            dc->SelectObject(&m_font);
            dc->SetTextColor(kInk);
            dc->SetBkMode(TRANSPARENT);
        }
        return brush;  // the dialog's face: a plain ground for the ink
    }

private:
    CFont m_font;
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(FitDialog, CDialog)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

// Blue text over a grey ground, antialiased or not.
bool IsInk(std::uint32_t p)
{
    const int r = int(p >> 16) & 0xFF, g = int(p >> 8) & 0xFF, b = int(p) & 0xFF;
    return b - std::max(r, g) > 60;
}

struct Ink {
    int count = 0;
    bool atLeftEdge = false;
    bool atRightEdge = false;
    std::vector<std::pair<int, int>> bands;  // rows holding ink, as runs of rows
};

Ink InkOf(const painted::Picture& picture)
{
    Ink ink;
    for (int y = 0; y < picture.height; ++y) {
        bool any = false;
        for (int x = 0; x < picture.width; ++x) {
            if (!IsInk(picture.At(x, y))) continue;
            any = true;
            ++ink.count;
            ink.atLeftEdge |= x == 0;
            ink.atRightEdge |= x == picture.width - 1;
        }
        if (!any) continue;
        if (!ink.bands.empty() && ink.bands.back().second == y - 1) ink.bands.back().second = y;
        else ink.bands.push_back({y, y});
    }
    return ink;
}

Ink Shown(FitDialog& dlg, const char16_t* text)
{
    CWnd* line = dlg.GetDlgItem(IDC_LINE);
    line->SetWindowText(CString(text));
    return InkOf(painted::Control(*line));
}

int Height(const std::pair<int, int>& band)
{
    return band.second - band.first + 1;
}

}  // namespace

CHECK_CASE(wideTextShowsWholeOnOneLineOrTwo)
{
    platform::InstallResources(FrameworkFixtureResources());
    auto dlg = std::make_unique<FitDialog>();
    CHECK(dlg->Create(IDD_FIT));
    struct Case {
        const char* name;
        const char16_t* text;
        std::size_t lines;
    };
    const Case cases[] = {
        {"two digits at the font's own size", u"12", 1},
        {"ten digits, smaller on one line", u"1234567890", 1},
        {"the product of eight numbers below 1000, on two lines", u"992027944069944027992001", 2},
    };
    int fullHeight = 0;
    for (const Case& c : cases) {
        const check::Row row(c.name);
        const Ink ink = Shown(*dlg, c.text);
        CHECK(ink.count > 0);
        // A line cut by the control's edges leaves ink in its outermost columns.
        CHECK(!ink.atLeftEdge);
        CHECK(!ink.atRightEdge);
        CHECK_EQ(ink.bands.size(), c.lines);
        if (!fullHeight) fullHeight = Height(ink.bands.front());
        else CHECK(Height(ink.bands.front()) < fullHeight);
    }
}

CHECK_CASE(updateWindowPaintsTheChangeBeforeItReturns)
{
    platform::InstallResources(FrameworkFixtureResources());
    auto dlg = std::make_unique<FitDialog>();
    CHECK(dlg->Create(IDD_FIT));
    dlg->ShowWindow(SW_SHOWNORMAL);
    screen::GrabClient(*dlg->m_hWnd);  // shown and painted: nothing left pending
    CWnd* line = dlg->GetDlgItem(IDC_LINE);
    const int before = dlg->linePaints;
    line->SetWindowText(CString(u"7"));
    line->UpdateWindow();
    CHECK(dlg->linePaints > before);
}
