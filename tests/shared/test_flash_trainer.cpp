// The flash trainer on its real window, on either backend, on the manual clock: a level
// round played through its controls with the answer checked and counted, a wrong and an
// unreadable answer, a round code played twice, a stopped round, and bad input refused.
#include "drill/flash/round_code.h"
#include "drill/flash/round_text.h"
#include "tests/support/check.h"
#include "tests/support/flash_harness.h"
#include "tests/support/screen.h"

#include <filesystem>
#include <fstream>

CHECK_CASE(levelRoundIsPlayedCheckedAndCounted)
{
    Boxes boxes;
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"第 1 级：1 位 4 口 4 秒");
    CHECK_EQ(dlg->Levels(), 21);
    CHECK(!dlg->Visible(IDC_FLASH_DIGITS));
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 0 题　连对 0　最多连对 0");
    // The frame rate it times by, or that it has none: the teacher's, in the display's tip.
    const std::u16string timing = screen::ToolTip(*dlg->GetDlgItem(IDC_FLASH_DISPLAY)->m_hWnd);
    const int milliHz = dlg->GetRefreshMilliHz();
    check::Row rate(check::Show(timing));
    CHECK_EQ(timing, flash::TimingText(milliHz, 0));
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
    const Bad bad[] = {
        {"empty", u"", u"请先输入答案。"},
        {"blanks only", u"　 ", u"请先输入答案。"},
        {"letters", u"abc", u"答案只能是数字。"},
        {"a sign", u"-27", u"答案只能是数字。"},
        {"30 digits", std::u16string(30, u'9'), u"这个数太大了：答案不会超过 18 位。"},
    };
    // Said under the display, never in a box: Enter would close a box and the next open it
    // again, at the key's repeat rate while it is held.
    for (const Bad& b : bad) {
        check::Row row(b.name);
        dlg->Type(IDC_FLASH_ANSWER, b.typed);
        dlg->Click(IDC_FLASH_CHECK);
        for (int again = 0; again < 3; ++again) user_input::PressKey(*dlg, VK_RETURN);
        CHECK(boxes.recorder.shown.empty());
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), b.message);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
        CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
        CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 0 题　连对 0　最多连对 0");
    }
    dlg->Type(IDC_FLASH_ANSWER, u"26");
    dlg->Click(IDC_FLASH_CHECK);
    CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"不对。正确答案是 27。\n8 + 5 + 9 + 5 = 27");
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 0 / 1 题　连对 0　最多连对 0");
    CHECK_EQ(dlg->Text(IDC_FLASH_CODE), u"2222222222");
    // Full-width digits, as an input method types them, with blanks around: read, and right.
    dlg->Click(IDC_FLASH_REPLAY);
    platform::AdvanceClock(7500);
    dlg->Type(IDC_FLASH_ANSWER, u"　２７ ");
    dlg->Click(IDC_FLASH_CHECK);
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 1 / 2 题　连对 1　最多连对 1");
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
        CHECK_EQ(dlg->Text(IDC_FLASH_FLASHTIME), u"0.90");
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
        bool fromFullScreen = false;  // started there with Space: the window comes back to mend the field
    };
    const Case cases[] = {
        {"a look-alike in the code", IDC_FLASH_CODE, u"22222O2222", u"题码里不会有“O”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。"},
        {"a code's check, in full screen", IDC_FLASH_CODE, u"2222222223", u"题码的校验位不对：可能抄错了一个字符。", true},
        {"6 digits", IDC_FLASH_DIGITS, u"6", u"每口位数要在 1 到 5 之间。"},
        {"terms empty", IDC_FLASH_TERMS, u"", u"口数请填整数，如 2。"},
        {"flash in letters", IDC_FLASH_FLASHTIME, u"abc", u"每口时间请填秒数，如 0.60。"},
        {"flash 0.099 s", IDC_FLASH_FLASHTIME, u"0.099", u"每口时间要在 0.10 到 5 秒之间。"},
        {"gap empty", IDC_FLASH_GAPTIME, u"", u"间隔时间请填秒数，如 0.60。"},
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
        const CRect window = dlg->Client();
        if (c.fromFullScreen) {
            dlg->PressF11();
            user_input::PressKey(*dlg, VK_SPACE);
        } else {
            dlg->Click(IDC_FLASH_START);
        }
        CHECK(dlg->Client() == window);
        CHECK(dlg->Visible(c.field));
        CHECK(boxes.recorder.shown.empty());
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), c.message);
        CHECK(dlg->HasFocus(c.field));
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"开始");
        platform::AdvanceClock(5000);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"");
    }
}

CHECK_CASE(fullScreenShowsTheDisplayAloneAndComesBack)
{
    struct Way {
        const char* name;
        bool byDoubleClick;
        unsigned startKey;
    };
    const Way ways[] = {{"F11, Enter", false, VK_RETURN}, {"double-click, Space", true, VK_SPACE}};
    for (const Way& way : ways) {
        check::Row row(way.name);
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        const CRect window = dlg->Client(), display = dlg->Place(IDC_FLASH_DISPLAY), start = dlg->Place(IDC_FLASH_START);
        CRect frame;
        dlg->GetWindowRect(&frame);
        if (way.byDoubleClick) dlg->DoubleClickDisplay();
        else dlg->PressF11();
        const CRect screen = dlg->Client();
        CHECK(screen.Width() > window.Width() && screen.Height() > window.Height());
        CHECK(dlg->Place(IDC_FLASH_DISPLAY) == screen);
        // No tip over the terms, wherever the pointer rests.
        platform::detail::Window& tipped = *dlg->GetDlgItem(IDC_FLASH_DISPLAY)->m_hWnd;
        CHECK_EQ(screen::ToolTip(tipped), u"");
        for (int id : {IDC_FLASH_START, IDC_FLASH_LEVEL, IDC_FLASH_ANSWER, IDC_FLASH_ANSWER_LABEL, IDC_FLASH_SCORE, IDC_FLASH_CODE,
                       IDC_FLASH_CODE_LABEL, IDC_FLASH_RESULT})
            CHECK(!dlg->Visible(id));

        // The key starts a round there as 开始 does in the window; the answer field comes
        // below the display when it is asked.
        user_input::PressKey(*dlg, way.startKey);
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"停止");
        platform::AdvanceClock(3000);
        CHECK(!dlg->Text(IDC_FLASH_DISPLAY).empty());
        platform::AdvanceClock(4500);
        CHECK_EQ(dlg->Text(IDC_FLASH_DISPLAY), u"？");
        CHECK(dlg->Visible(IDC_FLASH_ANSWER));
        CHECK(dlg->HasFocus(IDC_FLASH_ANSWER));
        CHECK(dlg->Place(IDC_FLASH_ANSWER).top >= dlg->Place(IDC_FLASH_DISPLAY).bottom);
        CHECK(!dlg->Visible(IDC_FLASH_START));
        // An empty answer refused under the field, on the screen.
        user_input::PressKey(*dlg, VK_RETURN);
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"请先输入答案。");
        CHECK(dlg->Visible(IDC_FLASH_RESULT));
        CHECK(dlg->Place(IDC_FLASH_RESULT).top >= dlg->Place(IDC_FLASH_ANSWER).bottom);
        CHECK(dlg->Place(IDC_FLASH_RESULT).bottom <= screen.bottom);

        // The verdict, the terms and the score below the display, across its width.
        dlg->Type(IDC_FLASH_ANSWER, u"0");
        user_input::PressKey(*dlg, VK_RETURN);
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT).substr(0, 3), u"不对。");
        for (int id : {IDC_FLASH_RESULT, IDC_FLASH_SCORE}) {
            check::Row shown(std::string(way.name) + ", control " + std::to_string(id));
            CHECK(dlg->Visible(id));
            const CRect place = dlg->Place(id);
            CHECK(place.top >= dlg->Place(IDC_FLASH_DISPLAY).bottom && place.bottom <= screen.bottom);
            CHECK_EQ(int(place.left - screen.left), int(screen.right - place.right));
            CHECK(place.Width() > screen.Width() * 3 / 4);
        }
        CHECK(!dlg->Visible(IDC_FLASH_ANSWER));

        // Esc, F11 or a double-click leaves it: the window where it was, as large, its controls back.
        user_input::PressKey(*dlg, VK_SPACE);  // and a next round, left playing
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"停止");
        if (way.byDoubleClick) dlg->DoubleClickDisplay();
        else dlg->PressEsc();
        CRect back;
        dlg->GetWindowRect(&back);
        CHECK(back == frame);
        CHECK(dlg->Client() == window);
        CHECK(dlg->Place(IDC_FLASH_DISPLAY) == display);
        CHECK(dlg->Place(IDC_FLASH_START) == start);
        CHECK(dlg->Visible(IDC_FLASH_START));
        CHECK(!dlg->Visible(IDC_FLASH_DIGITS));
        CHECK_EQ(dlg->Text(IDC_FLASH_START), u"停止");
        CHECK(!screen::ToolTip(tipped).empty());
    }
}

CHECK_CASE(resizingGrowsTheDisplayNeverBelowTheTemplate)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    const CRect client = dlg->Client(), display = dlg->Place(IDC_FLASH_DISPLAY), start = dlg->Place(IDC_FLASH_START),
                score = dlg->Place(IDC_FLASH_SCORE), replay = dlg->Place(IDC_FLASH_REPLAY), level = dlg->Place(IDC_FLASH_LEVEL);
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
        CHECK_EQ(int(dlg->Place(IDC_FLASH_START).left), int(start.left) + s.grown);
        CHECK_EQ(int(dlg->Client().right - dlg->Place(IDC_FLASH_REPLAY).right), int(client.right - replay.right));
        CHECK_EQ(int(dlg->Place(IDC_FLASH_LEVEL).left), int(level.left));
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

// 开始 plays the code in 题码 when the user typed it, even the one the program showed there;
// the code the program wrote is only shown, and 开始 draws a new round.
CHECK_CASE(typedCodeIsPlayedEvenTheOneShown)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    dlg->Type(IDC_FLASH_CODE, u"2222222222");  // the first level, seed 0: 8 5 9 5
    dlg->Click(IDC_FLASH_START);
    platform::AdvanceClock(7500);
    dlg->Type(IDC_FLASH_ANSWER, u"27");
    dlg->Click(IDC_FLASH_CHECK);
    CHECK_EQ(dlg->Text(IDC_FLASH_CODE), u"2222222222");
    struct Pass {
        const char* name;
        bool retyped;
    };
    for (const Pass& pass : {Pass{"shown by the program", false}, Pass{"typed again", true}}) {
        check::Row row(pass.name);
        if (pass.retyped) dlg->Type(IDC_FLASH_CODE, u"2222222222");
        dlg->Click(IDC_FLASH_START);
        const std::vector<std::u16string> terms = TermsShown(*dlg, 4, 3000, 1000);
        CHECK_EQ(terms == std::vector<std::u16string>({u"8", u"5", u"9", u"5"}), pass.retyped);
        platform::AdvanceClock(1500);
        dlg->Type(IDC_FLASH_ANSWER, u"1");
        dlg->Click(IDC_FLASH_CHECK);
    }
}

namespace {
// The visible controls' places, from the real windows: none overlaps another or leaves the client area.
std::string Overlap(FlashHarness& dlg)
{
    const CRect client = dlg.Client();
    std::vector<std::pair<int, CRect>> shown;
    for (int id = IDC_FLASH_DISPLAY; id <= IDC_FLASH_VOLUME; ++id)
        if (dlg.Visible(id)) shown.emplace_back(id, dlg.Place(id));
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const CRect& a = shown[i].second;
        if (a.left < client.left || a.top < client.top || a.right > client.right || a.bottom > client.bottom)
            return "control " + std::to_string(shown[i].first) + " leaves the client area";
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            const CRect& b = shown[j].second;
            if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                return "controls " + std::to_string(shown[i].first) + " and " + std::to_string(shown[j].first) + " overlap";
        }
    }
    return {};
}

// Whether the client area's pixels inside `area` are what a repaint of everything draws.
bool ShowsOnlyItsCurrentText(platform::detail::Window& window, const CRect& area)
{
    const screen::Image shown = screen::GrabClient(window);
    screen::RepaintAll(window);
    const screen::Image repainted = screen::GrabClient(window);
    if (shown.width != repainted.width || shown.height != repainted.height) return false;
    for (int y = std::max(0, int(area.top)); y < std::min(int(area.bottom), shown.height); ++y)
        for (int x = std::max(0, int(area.left)); x < std::min(int(area.right), shown.width); ++x)
            if (shown.At(x, y) != repainted.At(x, y)) return false;
    return true;
}
}  // namespace

// Every state of the trainer, in the window, larger, and in full screen: the visible controls
// apart and inside, and the display, the verdict and the score showing only their present
// texts on their ground, however often they changed.
CHECK_CASE(everyStateShowsItsControlsApartAndItsTextsAlone)
{
    auto dlg = FlashHarness::StartFresh();
    CHECK(dlg);
    platform::detail::Window& window = *dlg->m_hWnd;
    struct Step {
        const char* state;
        void (*act)(FlashHarness&);
    };
    const Step steps[] = {
        {"idle", [](FlashHarness&) {}},
        {"自定义", [](FlashHarness& d) { d.ChooseLevel(20); }},
        {"a level again", [](FlashHarness& d) { d.ChooseLevel(0); }},
        {"a ready beat", [](FlashHarness& d) {
             d.Type(IDC_FLASH_CODE, u"2222222222");
             d.Click(IDC_FLASH_START);
             platform::AdvanceClock(1000);
         }},
        {"a term", [](FlashHarness&) { platform::AdvanceClock(2000); }},
        {"the next term", [](FlashHarness&) { platform::AdvanceClock(1000); }},
        {"？", [](FlashHarness&) { platform::AdvanceClock(3500); }},
        {"an answer refused", [](FlashHarness& d) { d.Click(IDC_FLASH_CHECK); }},
        {"verdict wrong", [](FlashHarness& d) {
             d.Type(IDC_FLASH_ANSWER, u"26");
             d.Click(IDC_FLASH_CHECK);
         }},
        {"verdict right", [](FlashHarness& d) {
             d.Click(IDC_FLASH_REPLAY);
             platform::AdvanceClock(7500);
             d.Type(IDC_FLASH_ANSWER, u"27");
             d.Click(IDC_FLASH_CHECK);
         }},
        {"larger", [](FlashHarness& d) {
             CRect frame;
             d.GetWindowRect(&frame);
             frame.right += 150;
             frame.bottom += 100;
             d.MoveWindow(&frame);
             user_input::Settle();
         }},
        {"full screen with the verdict", [](FlashHarness& d) { d.PressF11(); }},
        {"full screen with a term", [](FlashHarness& d) {
             d.Click(IDC_FLASH_REPLAY);
             platform::AdvanceClock(3000);
         }},
        {"full screen, the answer asked", [](FlashHarness&) { platform::AdvanceClock(4500); }},
        {"full screen, an answer refused", [](FlashHarness& d) { d.Click(IDC_FLASH_CHECK); }},
        {"full screen, verdict right", [](FlashHarness& d) {
             d.Type(IDC_FLASH_ANSWER, u"27");
             d.Click(IDC_FLASH_CHECK);
         }},
        {"back in the window", [](FlashHarness& d) { d.PressEsc(); }},
    };
    for (const Step& step : steps) {
        check::Row row(step.state);
        step.act(*dlg);
        CHECK_EQ(Overlap(*dlg), std::string());
        for (int id : {IDC_FLASH_DISPLAY, IDC_FLASH_RESULT, IDC_FLASH_SCORE}) {
            check::Row control(std::string(step.state) + ", control " + std::to_string(id));
            if (dlg->Visible(id)) CHECK(ShowsOnlyItsCurrentText(window, dlg->Place(id)));
        }
    }
}

// The last choice comes back in the next run; every answered round is a line of the history,
// a stopped one none.
CHECK_CASE(choiceAndRoundsAreKeptForTheNextRun)
{
    {
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        dlg->ChooseLevel(20);
        dlg->Type(IDC_FLASH_DIGITS, u"3");
        dlg->Type(IDC_FLASH_TERMS, u"6");
        dlg->Type(IDC_FLASH_FLASHTIME, u"0.5");
        dlg->Type(IDC_FLASH_GAPTIME, u"0.2");
        dlg->Click(IDC_FLASH_SUBTRACT);
        dlg->Click(IDC_FLASH_START);
        dlg->Click(IDC_FLASH_START);  // stopped: not kept
        CHECK_EQ(FlashHarness::Data().Read("history.tsv"), std::string());
        dlg->Type(IDC_FLASH_CODE, u"2222222222");
        dlg->Click(IDC_FLASH_START);
        platform::AdvanceClock(7500);
        platform::AdvanceClock(2300);  // the answer 2.3 s after "？"
        dlg->Type(IDC_FLASH_ANSWER, u"26");
        dlg->Click(IDC_FLASH_CHECK);
    }
    const std::string history = FlashHarness::Data().Read("history.tsv");
    CHECK(history.starts_with("#"));
    CHECK(history.find("\t2222222222\t26\t2.3\t错\n") != std::string::npos);
    auto again = FlashHarness::StartAgain();
    CHECK(again);
    // The code played last chose the first level; the custom fields are as they were typed.
    CHECK_EQ(again->Text(IDC_FLASH_LEVEL), u"第 1 级：1 位 4 口 4 秒");
    again->ChooseLevel(20);
    CHECK_EQ(again->Text(IDC_FLASH_DIGITS), u"3");
    CHECK_EQ(again->Text(IDC_FLASH_TERMS), u"6");
    CHECK_EQ(again->Text(IDC_FLASH_FLASHTIME), u"0.50");
    CHECK_EQ(again->Text(IDC_FLASH_GAPTIME), u"0.20");
    CHECK(again->Subtracting());
    CHECK_EQ(again->Text(IDC_FLASH_RESULT), u"");
}

// A settings file that cannot be read gives the defaults and says so; a folder that cannot be
// written is said once, and the trainer goes on counting.
CHECK_CASE(badFilesAndPlacesAreSaidOnceAndLoseNothing)
{
    {
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
    }
    FlashHarness::Data().Write("settings.txt", "\xff\xfe not ours\n");
    {
        auto dlg = FlashHarness::StartAgain();
        CHECK(dlg);
        CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), u"第 1 级：1 位 4 口 4 秒");
        CHECK_EQ(dlg->Text(IDC_FLASH_RESULT), u"闪电心算的设置文件无法读取，已恢复默认设置。");
        CHECK_EQ(FlashHarness::Data().Read("settings.txt"), std::string("\xff\xfe not ours\n"));  // not rewritten unasked
    }
    // The program's folder a regular file: nothing can be written there.
    std::filesystem::remove_all(FlashHarness::Data().Folder());
    std::ofstream(FlashHarness::Data().Folder()) << "in the way";
    Boxes boxes;
    auto dlg = FlashHarness::StartAgain();
    CHECK(dlg);
    for (int round = 0; round < 2; ++round) {
        check::Row row(round == 0 ? "first round" : "second round");
        dlg->Type(IDC_FLASH_CODE, u"2222222222");
        dlg->Click(IDC_FLASH_START);
        platform::AdvanceClock(7500);
        dlg->Type(IDC_FLASH_ANSWER, u"27");
        dlg->Click(IDC_FLASH_CHECK);
        CHECK_EQ(boxes.recorder.shown.size(), std::size_t(1));  // once, on the first write
    }
    CHECK_EQ(dlg->Text(IDC_FLASH_SCORE), u"本次：答对 2 / 2 题　连对 2　最多连对 2");
}

// Five right in a row at a level offer the next; three wrong, the one below; the pupil may say no.
CHECK_CASE(runsOfferTheNextLevelOrTheOneBelow)
{
    struct Case {
        const char* name;
        int level;  // chosen before the first round
        bool right;
        int rounds;
        int yesNo;
        std::u16string question, levelAfter;
    };
    const Case cases[] = {
        {"five right, yes", 0, true, 5, IDYES, u"连对 5 题，真棒！\n要升到第 2 级（1 位 5 口 4 秒）吗？", u"第 2 级：1 位 5 口 4 秒"},
        {"five right, no", 0, true, 5, IDNO, u"连对 5 题，真棒！\n要升到第 2 级（1 位 5 口 4 秒）吗？", u"第 1 级：1 位 4 口 4 秒"},
        {"four right: no offer yet", 0, true, 4, IDYES, u"", u"第 1 级：1 位 4 口 4 秒"},
        {"three wrong, yes", 1, false, 3, IDYES, u"连错 3 题了。\n要先回到第 1 级（1 位 4 口 4 秒）练一练吗？", u"第 1 级：1 位 4 口 4 秒"},
    };
    for (const Case& c : cases) {
        check::Row row(c.name);
        Boxes boxes;
        boxes.recorder.yesNoAnswer = c.yesNo;
        auto dlg = FlashHarness::StartFresh();
        CHECK(dlg);
        if (c.level == 0) dlg->Type(IDC_FLASH_CODE, u"2222222222");  // 8 5 9 5
        else dlg->ChooseLevel(c.level);
        for (int i = 0; i < c.rounds; ++i) {
            if (i == 0) dlg->Click(IDC_FLASH_START);
            else dlg->Click(IDC_FLASH_REPLAY);
            platform::AdvanceClock(9000);
            dlg->Type(IDC_FLASH_ANSWER, c.right ? u"27" : u"0");
            dlg->Click(IDC_FLASH_CHECK);
        }
        CHECK_EQ(boxes.recorder.Texts(), c.question.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{c.question});
        CHECK_EQ(dlg->Text(IDC_FLASH_LEVEL), c.levelAfter);
    }
}
