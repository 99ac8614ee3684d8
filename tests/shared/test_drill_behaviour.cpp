// The drill on the real main window, on either backend: the timeline with the defaults,
// pause and resume, invalid values and their messages, and the mode switch.
#include "tests/shared/drill_harness.h"
#include "tests/support/check.h"

#include <string>

namespace {

const std::u16string kRunning = u"●心算进行中";
const std::u16string kPaused = u"■设置中，单击继续……";

// The run button's caption during a phase, as "%d" writes the numbers.
std::u16string Countdown(const char16_t* format, int s, int tenths)
{
    CString text;
    text.Format(format, s, tenths);
    return std::u16string(text.View());
}
std::u16string DisplayPhase(int s, int tenths) { return Countdown(u"●心算进行中   [%d 〞%d]", s, tenths); }
std::u16string AnswerPhase(int s, int tenths) { return Countdown(u"●请对照答案    [%d 〞%d]", s, tenths); }

// The boxes the window would show, kept instead.
struct Boxes {
    platform::RecordingPresenter recorder;
    Boxes() { platform::SetMessageBoxPresenter(&recorder); }
    ~Boxes() { platform::SetMessageBoxPresenter(nullptr); }
};

}  // namespace

CHECK_CASE(startsWithDefaultsAndFirstQuestion)
{
    auto dlg = DrillHarness::StartFresh();
    CHECK(dlg);
    CHECK_EQ(dlg->Text(IDC_MAXVALUE), u"15");
    CHECK_EQ(dlg->Text(IDC_COUNT), u"4");
    CHECK_EQ(dlg->Text(IDC_SHOWTIME), u"4000");
    CHECK_EQ(dlg->Text(IDC_ANSWERTIME), u"2000");
    CHECK_EQ(dlg->Numbers(), u"14 2 7 13");
    CHECK_EQ(dlg->m_nResult.ToDecimal(), u"36");
    CHECK_EQ(dlg->Text(IDC_ANSWER), u"稍后显示");
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(!dlg->Visible(id));
    CHECK_EQ(dlg->ButtonText(), kRunning);
    CHECK_EQ(dlg->ButtonId(), int(IDC_PAUSE));
    CHECK(dlg->HasFocus(IDC_MAXVALUE));
}

CHECK_CASE(timelineWithDefaults)
{
    struct Moment {
        const char* name;
        int at;
        std::u16string button, answer, numbers;
    };
    const Moment timeline[] = {
        {"start", 0, kRunning, u"稍后显示", u"14 2 7 13"},
        {"first tick", 200, DisplayPhase(3, 8), u"稍后显示", u"14 2 7 13"},
        {"last display tick", 3800, DisplayPhase(0, 2), u"稍后显示", u"14 2 7 13"},
        {"reveal", 4000, AnswerPhase(1, 8), u"36", u"14 2 7 13"},
        {"answer phase", 5800, AnswerPhase(0, 0), u"36", u"14 2 7 13"},
        {"next question", 6000, DisplayPhase(3, 8), u"稍后显示", u"4 3 13 1"},
        {"second reveal", 10000, AnswerPhase(1, 8), u"21", u"4 3 13 1"},
        {"third question", 12000, DisplayPhase(3, 8), u"稍后显示", u"13 7 8 6"},
    };
    for (const Moment& m : timeline) {
        check::Row row(m.name);
        auto dlg = DrillHarness::StartFresh();
        CHECK(dlg);
        platform::AdvanceClock(m.at);
        CHECK_EQ(dlg->ButtonText(), m.button);
        CHECK_EQ(dlg->Text(IDC_ANSWER), m.answer);
        CHECK_EQ(dlg->Numbers(), m.numbers);
        CHECK_EQ(dlg->ButtonId(), int(IDC_PAUSE));
    }
}

CHECK_CASE(pauseByClickOrTypingFreezesEverything)
{
    for (bool byTyping : {false, true}) {
        check::Row row(byTyping ? "typing a digit" : "click");
        Boxes boxes;
        auto dlg = DrillHarness::StartFresh();
        CHECK(dlg);
        platform::AdvanceClock(1000);
        if (byTyping) dlg->Type(IDC_COUNT, u"5");
        else dlg->ClickRunButton();
        CHECK_EQ(dlg->ButtonId(), int(IDC_RESUME));
        CHECK_EQ(dlg->ButtonText(), kPaused);
        for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(dlg->Visible(id));
        platform::AdvanceClock(100000);
        CHECK_EQ(dlg->ButtonText(), kPaused);
        CHECK_EQ(dlg->Text(IDC_ANSWER), u"稍后显示");
        CHECK_EQ(dlg->Numbers(), u"14 2 7 13");
        CHECK(boxes.recorder.shown.empty());
    }
}

CHECK_CASE(resumeShowsNewQuestionAndRestartsCycle)
{
    auto dlg = DrillHarness::StartFresh();
    CHECK(dlg);
    platform::AdvanceClock(1000);
    dlg->ClickRunButton();
    platform::AdvanceClock(3000);
    dlg->ClickRunButton();
    CHECK_EQ(dlg->ButtonId(), int(IDC_PAUSE));
    CHECK_EQ(dlg->ButtonText(), kRunning);
    CHECK_EQ(dlg->Numbers(), u"4 3 13 1");
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(!dlg->Visible(id));
    platform::AdvanceClock(3999);
    CHECK_EQ(dlg->Text(IDC_ANSWER), u"稍后显示");
    platform::AdvanceClock(1);
    CHECK_EQ(dlg->Text(IDC_ANSWER), u"21");
    platform::AdvanceClock(2000);
    CHECK_EQ(dlg->Numbers(), u"13 7 8 6");
}

CHECK_CASE(invalidValueShowsItsMessageAndKeepsThePause)
{
    struct Entry {
        const char* name;
        int field;
        std::u16string typed, message;
    };
    const Entry entries[] = {
        {"count 0", IDC_COUNT, u"0", u"Please enter an integer between 2 and 8."},
        {"empty display time", IDC_SHOWTIME, u"", u"Please enter an integer."},
        {"largest 1", IDC_MAXVALUE, u"1", u"Please enter an integer between 2 and 1000."},
        {"answer time 60001", IDC_ANSWERTIME, u"60001", u"Please enter an integer between 500 and 60000."},
        {"beyond 32 bits", IDC_COUNT, u"4294967302", u"Please enter an integer between 2 and 8."},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Boxes boxes;
        auto dlg = DrillHarness::StartFresh();
        CHECK(dlg);
        dlg->Type(e.field, e.typed);
        const std::u16string numbers = dlg->Numbers(8);
        dlg->ClickRunButton();
        const std::vector<std::u16string> texts = MessageTexts(boxes.recorder);
        CHECK_EQ(texts.size(), std::size_t(1));
        CHECK_EQ(texts[0], e.message);
        CHECK_EQ(boxes.recorder.shown[0].type, UINT(MB_OK | MB_ICONEXCLAMATION));
        CHECK_EQ(dlg->ButtonId(), int(IDC_RESUME));
        CHECK_EQ(dlg->ButtonText(), kPaused);
        CHECK(dlg->HasFocus(e.field));
        platform::AdvanceClock(20000);
        CHECK_EQ(dlg->Numbers(8), numbers);  // no question from an invalid value
    }
}

// The main window with its count field emptied just before its second save: a resume's
// second check, after the question is drawn and before the timers start, then fails.
class CountLostBeforeSecondSave : public DrillHarness {
protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        if (dx->m_bSaveAndValidate && ++m_saves == 2) GetDlgItem(IDC_COUNT)->SetWindowText(u"");
        DrillHarness::DoDataExchange(dx);
    }

private:
    int m_saves = 0;
};

CHECK_CASE(resumeThatFailsLateStaysWhollyPaused)
{
    Boxes boxes;
    auto dlg = DrillHarness::StartFresh<CountLostBeforeSecondSave>();
    CHECK(dlg);
    dlg->ClickRunButton();
    dlg->ClickRunButton();
    const std::vector<std::u16string> texts = MessageTexts(boxes.recorder);
    CHECK_EQ(texts.size(), std::size_t(1));
    CHECK_EQ(texts[0], u"Please enter an integer.");
    CHECK(dlg->HasFocus(IDC_COUNT));
    CHECK_EQ(dlg->ButtonId(), int(IDC_RESUME));
    CHECK_EQ(dlg->ButtonText(), kPaused);
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(dlg->Visible(id));
    // The question drawn before the failure neither reveals nor moves on.
    const std::u16string numbers = dlg->Numbers();
    platform::AdvanceClock(20000);
    CHECK_EQ(dlg->Text(IDC_ANSWER), u"稍后显示");
    CHECK_EQ(dlg->Numbers(), numbers);
    CHECK_EQ(dlg->ButtonText(), kPaused);
}

CHECK_CASE(modeSwitchTakesEffectAtTheNextQuestion)
{
    struct Entry {
        const char* name;
        int switches;
        std::u16string nextResult;
    };
    const Entry entries[] = {
        {"once: product", 1, u"156"},
        {"twice: sum again", 2, u"21"},
        {"three times: product", 3, u"156"},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        auto dlg = DrillHarness::StartFresh();
        CHECK(dlg);
        platform::AdvanceClock(1000);
        for (int i = 0; i < e.switches; ++i) dlg->SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0);
        CHECK_EQ(dlg->Numbers(), u"14 2 7 13");
        platform::AdvanceClock(3000);
        CHECK_EQ(dlg->Text(IDC_ANSWER), u"36");  // the question on screen keeps its sum
        platform::AdvanceClock(2000);
        CHECK_EQ(dlg->Numbers(), u"4 3 13 1");
        platform::AdvanceClock(4000);
        CHECK_EQ(dlg->Text(IDC_ANSWER), e.nextResult);
    }
}
