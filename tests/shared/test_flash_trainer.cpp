// The flash trainer on its real window, on either backend, on the manual clock: a level
// round played through its controls with the answer checked and counted, a wrong and an
// unreadable answer, a round code played twice, a stopped round, and bad input refused.
#include "app/sumflash_app.h"
#include "drill/flash/round_code.h"
#include "window/flash_dlg.h"
#include "res/resource.h"
#include "res/sumflash_resources.h"
#include "tests/support/check.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/user_input.h"
#include "framework/testing.h"

#include <memory>
#include <string>
#include <vector>

namespace {

class FlashHarness : public CFlashDlg {
public:
    static std::unique_ptr<FlashHarness> StartFresh()
    {
        if (AfxGetApp() != &theApp) return nullptr;
        platform::InstallResources(SumflashResources());
        platform::UseManualClock();
        auto dlg = std::make_unique<FlashHarness>();
        if (!dlg->Create(IDD_FLASH_DIALOG)) return nullptr;
        dlg->ShowWindow(SW_SHOWNORMAL);  // as DoModal shows it
        return dlg;
    }

    std::u16string Text(int id) const
    {
        CString text;
        if (CWnd* control = GetDlgItem(id)) control->GetWindowText(text);
        return std::u16string(text.View());
    }
    std::u16string Caption() const
    {
        CString text;
        GetWindowText(text);
        return std::u16string(text.View());
    }
    CRect Place(int id) const
    {
        CRect place;
        GetDlgItem(id)->GetWindowRect(&place);
        ScreenToClient(&place);
        return place;
    }
    CRect Client() const
    {
        CRect client;
        GetClientRect(&client);
        return client;
    }
    // The keys and the double-click as the backends hand them on, then the new size.
    void PressF11()
    {
        SendMessage(WM_KEYDOWN, VK_F11, 1);
        user_input::Settle();
    }
    void PressEsc()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        user_input::Settle();
    }
    void DoubleClickDisplay()
    {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDC_FLASH_DISPLAY, STN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(IDC_FLASH_DISPLAY)->m_hWnd));
        user_input::Settle();
    }
    bool Subtracting() const { return m_subtractBox.GetCheck() == BST_CHECKED; }
    int Levels() const { return m_levelList.GetCount(); }
    void ChooseLevel(int index) { user_input::Choose(*GetDlgItem(IDC_FLASH_LEVEL), index); }
    bool Visible(int id) const { return GetDlgItem(id) && GetDlgItem(id)->IsWindowVisible(); }
    bool HasFocus(int id) const { return GetDlgItem(id) && user_input::HasFocus(*GetDlgItem(id)); }
    void Click(int id) { user_input::Click(*GetDlgItem(id)); }
    void Type(int id, std::u16string_view text) { user_input::Type(*GetDlgItem(id), text); }
};

struct Boxes {
    platform::RecordingPresenter recorder;
    Boxes() { platform::SetMessageBoxPresenter(&recorder); }
    ~Boxes() { platform::SetMessageBoxPresenter(nullptr); }
    std::vector<std::u16string> Texts() const
    {
        std::vector<std::u16string> texts;
        for (const auto& box : recorder.shown) texts.emplace_back(box.text.View());
        return texts;
    }
};

long long Number(const std::u16string& text)
{
    long long value = 0;
    const bool negative = !text.empty() && text[0] == u'−';
    for (char16_t c : text)
        if (c >= u'0' && c <= u'9') value = value * 10 + (c - u'0');
    return negative ? -value : value;
}

std::u16string Decimal(long long value) { return std::u16string(DecimalText(value).View()); }

// The display at each term's onset of a round whose count-in ends at `firstMs`, a term every `slotMs`.
std::vector<std::u16string> TermsShown(FlashHarness& dlg, int terms, int firstMs, int slotMs)
{
    std::vector<std::u16string> shown;
    platform::AdvanceClock(firstMs);
    for (int i = 0; i < terms; ++i) {
        if (i > 0) platform::AdvanceClock(slotMs);
        shown.push_back(dlg.Text(IDC_FLASH_DISPLAY));
    }
    return shown;
}

}  // namespace

CHECK_CASE(levelRoundIsPlayedCheckedAndCounted)
{
    Boxes boxes;
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"第 1 级：1 位 4 口 4 秒");
    CHECK_EQ(dlg->Levels(), 21);
    CHECK(!dlg->Visible(IDC_FLASH_DIGITS));
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 0 题　连对 0　最多连对 0");
    // The frame rate it times by, or that it has none.
    const std::u16string timing = dlg->Text(IDC_FLASH_TIMING);
    const int milliHz = dlg->GetRefreshMilliHz();
    check::Row rate(check::Show(timing));
    CHECK(milliHz == 0 ? timing.find(u"未按帧取整") != std::u16string::npos
                       : timing.find(std::u16string(DecimalText(milliHz / 1000).View()) + u" Hz 的帧取整") != std::u16string::npos);
    dlg->Click(IDC_FLASH_START);
    // The count-in: three beats of a term's second.
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"●");
    CHECK_EQ(dlg->Text(IDC_FLASH_START), u"停止");
    platform::AdvanceClock(999);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"●");
    platform::AdvanceClock(1);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"● ●");
    platform::AdvanceClock(1000);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"● ● ●");
    long long total = 0;
    for (const std::u16string& term : TermsShown(*dlg, 4, 1000, 1000)) {
        CHECK(Number(term) >= 1 && Number(term) <= 9);
        total += Number(term);
    }
    platform::AdvanceClock(1000);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"");
    CHECK(!dlg->HasFocus(IDC_FLASH_ANSWER));
    platform::AdvanceClock(500);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
    CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
    CHECK_EQ(dlg->Caption(), u"闪电心算　请输入答案");
    dlg->Type(IDC_FLASH_ANSWER, Decimal(total));
    dlg->Click(IDC_FLASH_CHECK);
    CHECK(boxes.recorder.shown.empty());
    CHECK_EQ(dlg->Text(IDC_FLASH_RESULT).substr(0, 3), u"对了！");
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), Decimal(total));
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 1 / 1 题　连对 1　最多连对 1");
    CHECK_EQ(dlg->Caption(), u"闪电心算　答对 1 / 1");
    CHECK_EQ(dlg->Text(IDC_FLASH_CODE).size(), std::size_t(10));
    CHECK_EQ(dlg->Text(IDC_FLASH_START), u"开始");
    CHECK(dlg->HasFocus(IDC_FLASH_START));
}

CHECK_CASE(wrongAndUnreadableAnswers)
{
    Boxes boxes;
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    dlg->Type(IDC_FLASH_CODE, u"2222222222");  // the first level, seed 0: 8 5 9 5
    dlg->Click(IDC_FLASH_START);
    platform::AdvanceClock(7500);
    CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
    struct Bad {
        const char* name;
        std::u16string typed, message;
    };
    const Bad bad[] = {{"empty", u"", u"请先输入答案。"}, {"letters", u"abc", u"答案只能是数字。"}};
    for (const Bad& b : bad) {
        check::Row row(b.name);
        boxes.recorder.shown.clear();
        dlg->Type(IDC_FLASH_ANSWER, b.typed);
        dlg->Click(IDC_FLASH_CHECK);
        const std::vector<std::u16string> texts = boxes.Texts();
        CHECK_EQ(texts.size(), std::size_t(1));
        CHECK_EQ(texts[0], b.message);
        CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
        CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 0 题　连对 0　最多连对 0");
    }
    dlg->Type(IDC_FLASH_ANSWER, u"26");
    dlg->Click(IDC_FLASH_CHECK);
    CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"不对。正确答案是 27。\n8 + 5 + 9 + 5 = 27");
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 1 题　连对 0　最多连对 0");
    CHECK_EQ(dlg->Text(IDC_FLASH_CODE), u"2222222222");
}

CHECK_CASE(codePlayedTwiceGivesTheSameTerms)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    // Custom: 2 digits, 6 terms, 900 ms and a 100 ms gap, subtracting; seed 4242.
    dlg->Type(IDC_FLASH_CODE, u"3739encj35j6");
    const std::vector<std::u16string> expected = {u"65", u"93", u"−12", u"−74", u"−61", u"75"};
    for (const char* pass : {"typed", "重做"}) {
        check::Row row(pass);
        if (std::string(pass) == "typed") dlg->Click(IDC_FLASH_START);
        else dlg->Click(IDC_FLASH_REPLAY);
        CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"自定义");
        CHECK_EQ(dlg->Text(IDC_FLASH_DIGITS), u"2");
        CHECK_EQ(dlg->Text(IDC_FLASH_FLASHMS), u"900");
        CHECK(dlg->Subtracting());
        CHECK(TermsShown(*dlg, 6, 3000, 1000) == expected);
        platform::AdvanceClock(900);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"");
        platform::AdvanceClock(500);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
        dlg->Type(IDC_FLASH_ANSWER, u"86");
        dlg->Click(IDC_FLASH_CHECK);
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"对了！正确答案是 86。\n65 + 93 − 12 − 74 − 61 + 75 = 86");
        CHECK_EQ(dlg->Text(IDC_FLASH_CODE), u"3739ENCJ35J6");
    }
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 2 / 2 题　连对 2　最多连对 2");
}

CHECK_CASE(stoppedRoundIsNotCounted)
{
    for (bool whileAnswering : {false, true}) {
        check::Row row(whileAnswering ? "while answering" : "while flashing");
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        dlg->Click(IDC_FLASH_START);
        platform::AdvanceClock(whileAnswering ? 7500 : 3500);
        dlg->Click(IDC_FLASH_START);
        platform::AdvanceClock(10000);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), whileAnswering ? u"？" : u"");
        if (whileAnswering) continue;  // the answer is asked: the button starts the next round
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"已停止：这一题不计分。");
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"开始");
        CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 0 题　连对 0　最多连对 0");
        CHECK_EQ(dlg->Text(IDC_FLASH_CODE).size(), std::size_t(10));
    }
}

CHECK_CASE(badInputStartsNothing)
{
    struct Case {
        const char* name;
        int field;
        std::u16string typed, message;
    };
    const Case cases[] = {
        {"a look-alike in the code", IDC_FLASH_CODE, u"22222O2222", u"题码里不会有“O”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。"},
        {"a code's check", IDC_FLASH_CODE, u"2222222223", u"题码的校验位不对：可能抄错了一个字符。"},
        {"6 digits", IDC_FLASH_DIGITS, u"6", u"Please enter an integer between 1 and 5."},
        {"31 terms", IDC_FLASH_TERMS, u"31", u"Please enter an integer between 2 and 30."},
        {"flash 99 ms", IDC_FLASH_FLASHMS, u"99", u"Please enter an integer between 100 and 5000."},
        {"gap empty", IDC_FLASH_GAPMS, u"", u"Please enter an integer."},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        Boxes boxes;
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        if (c.field != IDC_FLASH_CODE) {
            dlg->ChooseLevel(20);
            CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"自定义");
            CHECK(dlg->Visible(c.field));
        }
        dlg->Type(c.field, c.typed);
        dlg->Click(IDC_FLASH_START);
        const std::vector<std::u16string> texts = boxes.Texts();
        CHECK_EQ(texts.size(), std::size_t(1));
        CHECK_EQ(texts[0], c.message);
        CHECK(dlg->HasFocus(c.field));
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"开始");
        platform::AdvanceClock(5000);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"");
    }
}

CHECK_CASE(fullScreenShowsTheDisplayAloneAndComesBack)
{
    for (bool byDoubleClick : {false, true}) {
        check::Row row(byDoubleClick ? "double-click on the display" : "F11");
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        const CRect window = dlg->Client(), display = dlg->Place(IDC_FLASH_DISPLAY), start = dlg->Place(IDC_FLASH_START);
        if (byDoubleClick) dlg->DoubleClickDisplay();
        else dlg->PressF11();
        const CRect screen = dlg->Client();
        CHECK(screen.Width() > window.Width() && screen.Height() > window.Height());
        CHECK(dlg->Place(IDC_FLASH_DISPLAY) == screen);
        for (int id : {IDC_FLASH_START, IDC_FLASH_LEVEL, IDC_FLASH_ANSWER, IDC_FLASH_ANSWER_LABEL, IDC_FLASH_SCORE, IDC_FLASH_CODE,
                       IDC_FLASH_CODE_LABEL, IDC_FLASH_TIMING})
            CHECK(!dlg->Visible(id));

        // A round in full screen: the answer field comes below the display when it is asked.
        dlg->Type(IDC_FLASH_CODE, u"2222222222");
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        platform::AdvanceClock(3000);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"8");
        platform::AdvanceClock(4500);
        CHECK(dlg->Visible(IDC_FLASH_ANSWER));
        CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
        CHECK(dlg->Place(IDC_FLASH_ANSWER).top >= dlg->Place(IDC_FLASH_DISPLAY).bottom);
        CHECK(!dlg->Visible(IDC_FLASH_START));

        // Esc leaves the full screen, the round still asking; F11 or a double-click again too.
        if (byDoubleClick) dlg->DoubleClickDisplay();
        else dlg->PressEsc();
        CHECK_EQ(dlg->Client().Width(), window.Width());
        CHECK_EQ(dlg->Client().Height(), window.Height());
        CHECK(dlg->Place(IDC_FLASH_DISPLAY) == display);
        CHECK(dlg->Place(IDC_FLASH_START) == start);
        CHECK(dlg->Visible(IDC_FLASH_START));
        CHECK(!dlg->Visible(IDC_FLASH_DIGITS));
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
        CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
        dlg->Type(IDC_FLASH_ANSWER, u"27");
        dlg->Click(IDC_FLASH_CHECK);
        CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 1 / 1 题　连对 1　最多连对 1");
    }
}

CHECK_CASE(resizingGrowsTheDisplayNeverBelowTheTemplate)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    const CRect client = dlg->Client(), display = dlg->Place(IDC_FLASH_DISPLAY), start = dlg->Place(IDC_FLASH_START),
                score = dlg->Place(IDC_FLASH_SCORE);
    CRect frame;
    dlg->GetWindowRect(&frame);
    struct Size {
        const char* name;
        int wider, taller;  // asked of the frame
        int grown, lowered; // what the display and the controls below it get
    };
    const Size sizes[] = {{"larger", 120, 90, 120, 90}, {"smaller than the template", -50, -40, 0, 0}, {"back", 0, 0, 0, 0}};
    for (const Size& s : sizes) {
        check::Row row(s.name);
        const CRect asked{frame.left, frame.top, frame.right + s.wider, frame.bottom + s.taller};
        dlg->MoveWindow(&asked);
        user_input::Settle();
        CHECK_EQ(int(dlg->Client().Width()), int(client.Width()) + s.grown);
        CHECK_EQ(int(dlg->Client().Height()), int(client.Height()) + s.lowered);
        CHECK_EQ(int(dlg->Place(IDC_FLASH_DISPLAY).Width()), int(display.Width()) + s.grown);
        CHECK_EQ(int(dlg->Place(IDC_FLASH_DISPLAY).Height()), int(display.Height()) + s.lowered);
        CHECK_EQ(int(dlg->Place(IDC_FLASH_START).top), int(start.top) + s.lowered);
        CHECK_EQ(int(dlg->Place(IDC_FLASH_START).left), int(start.left));
        CHECK_EQ(int(dlg->Place(IDC_FLASH_SCORE).Width()), int(score.Width()) + s.grown);
    }
}

CHECK_CASE(levelListAndSubtractionChooseTheRound)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    // The record: 15 terms of 3 digits in 1.60 s, after a count-in of 1 s.
    dlg->ChooseLevel(19);
    CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"第 20 级：3 位 15 口 1.60 秒");
    CHECK(!dlg->Visible(IDC_FLASH_SUBTRACT));
    dlg->Click(IDC_FLASH_START);
    platform::AdvanceClock(1000);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY).size(), std::size_t(3));
    platform::AdvanceClock(1600 + 500);
    CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
    dlg->Type(IDC_FLASH_ANSWER, u"1");
    dlg->Click(IDC_FLASH_CHECK);
    const std::u16string code = dlg->Text(IDC_FLASH_CODE);
    CHECK_EQ(code.size(), std::size_t(10));

    // Custom with subtraction: its code carries both, and the list follows a code typed in.
    dlg->ChooseLevel(20);
    CHECK(dlg->Visible(IDC_FLASH_SUBTRACT));
    CHECK(!dlg->Subtracting());
    dlg->Click(IDC_FLASH_SUBTRACT);
    CHECK(dlg->Subtracting());
    dlg->Click(IDC_FLASH_START);
    CHECK_EQ(dlg->Text(IDC_FLASH_START), u"停止");
    dlg->Click(IDC_FLASH_START);
    const std::u16string custom = dlg->Text(IDC_FLASH_CODE);
    CHECK_EQ(custom.size(), std::size_t(12));
    const flash::CodeReading reading = flash::ReadRoundCode(custom);
    CHECK(reading.ok && reading.settings.subtract && reading.settings.digits == 2 && reading.settings.terms == 5);
    dlg->Type(IDC_FLASH_CODE, code);
    dlg->Click(IDC_FLASH_START);
    CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"第 20 级：3 位 15 口 1.60 秒");
    CHECK(!dlg->Visible(IDC_FLASH_SUBTRACT));
}
