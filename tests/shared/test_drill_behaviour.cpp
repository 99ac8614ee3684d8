// The drill on the real main window, on either backend: the timeline with the defaults and
// the countdown's texts, pause and resume, the settings' validation and its messages, the
// questions' numbers and exact results, the mode switch, and the number fields' pixels
// after a new question.
#include "tests/support/accessible.h"
#include "tests/support/check.h"
#include "tests/support/main_window_harness.h"
#include "tests/support/recording_presenter.h"
#include "tests/support/screen.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Runs the main window on a manual clock: a case starts a fresh window, types into fields or
// clicks the run button, advances the clock, and compares captions, numbers and the answer with
// literal texts. The exact numbers can be written down because a fresh start, or a reseed just
// before a resume, gives the same draws each time. The run button is a toggle whose id is
// IDC_PAUSE while running and IDC_RESUME while paused, and typing into a settings field of a
// running drill pauses it, so one click afterwards is a resume. Values are checked at that resume,
// which then draws a new question and starts the cycle over.
const std::u16string kRunning = u"●心算进行中";
const std::u16string kPaused = u"■设置中，单击继续……";
// Stands in the answer field from the moment a question is drawn until its reveal.
const std::u16string kLater = u"稍后显示";

// The run button's caption during a phase, as "%d" writes the numbers.
std::u16string Countdown(const char16_t* format, int s, int tenths)
{
    // Formatted with the framework's own CString, so "%d" pads nothing: 3 and 8 give "3 〞8".
    CString text;
    text.Format(format, s, tenths);
    return std::u16string(text.View());
}
std::u16string DisplayPhase(int s, int tenths) { return Countdown(u"●心算进行中   [%d 〞%d]", s, tenths); }
std::u16string AnswerPhase(int s, int tenths) { return Countdown(u"●请对照答案    [%d 〞%d]", s, tenths); }
std::u16string Decimal(int n)
{
    CString text;
    text.Format(u"%d", n);
    return std::u16string(text.View());
}

// The bounds in these messages are inclusive: limitsPass enters both ends and expects no box.
const std::u16string kCountMessage = u"Please enter an integer between 2 and 8.";
const std::u16string kMaxValueMessage = u"Please enter an integer between 2 and 1000.";
// Serves both the display time and the answer time, which share one range in milliseconds.
const std::u16string kTimeMessage = u"Please enter an integer between 500 and 60000.";

// The recorder calls this when a box shows that no case announced with Expect. The failure carries
// this function's own line, so the box's text is what leads back to the cause.
void UnexpectedBox(const std::u16string& text)
{
    check::Fail(__FILE__, __LINE__, "unexpected message box " + check::Show(text));
}

// A fresh program's main window, with the boxes it would show kept instead; any box a case
// does not expect fails it.
struct Drill {
    // Declared before the window on purpose: members are built in order and destroyed in reverse,
    // so the recorder exists before the window starts and outlives it.
    platform::RecordingPresenter boxes{&UnexpectedBox};
    std::unique_ptr<MainWindowHarness> dlg = MainWindowHarness::StartFresh();
};

// Pauses, enters the largest value and the count, sets the mode, and resumes with the
// generator at `seed`.
void ResumeWith(MainWindowHarness& dlg, std::u16string_view maxValue, std::u16string_view count, unsigned seed,
                bool product)
{
    // The drill must be running here, since the button toggles: on a paused one this click would
    // resume and the last click would pause.
    dlg.ClickRunButton();
    dlg.Type(IDC_MAXVALUE, maxValue);
    dlg.Type(IDC_COUNT, count);
    // The menu command only flips the mode, so it is sent just when the mode differs from the one
    // wanted. m_bAdd is true for sums, so product == m_bAdd means a mismatch either way round.
    if (product == dlg.m_bAdd) dlg.SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0);
    // Seeded last, right before the click that draws, so the question's first number is the seed's
    // first draw.
    CrtSrand(seed);
    dlg.ClickRunButton();
}

std::u16string RevealedAnswer(MainWindowHarness& dlg)
{
    // Lands on the reveal only if no time has passed since the question appeared. Afterwards the
    // clock stands at the reveal, which sumOfEightStaysInRange builds on.
    platform::AdvanceClock(dlg.m_nShowTime);
    return dlg.Text(IDC_ANSWER);
}

}  // namespace

CHECK_CASE(startsWithDefaultsAndFirstQuestion)
{
    Drill d;
    CHECK(d.dlg);
    MainWindowHarness& dlg = *d.dlg;
    CHECK_EQ(dlg.Text(IDC_MAXVALUE), u"15");
    CHECK_EQ(dlg.Text(IDC_COUNT), u"4");
    CHECK_EQ(dlg.Text(IDC_SHOWTIME), u"4000");
    CHECK_EQ(dlg.Text(IDC_ANSWERTIME), u"2000");
    // The first four draws of a fresh start; they add up to 36. The result is held from the start,
    // while the answer field still shows the placeholder.
    CHECK_EQ(dlg.Numbers(), u"14 2 7 13");
    CHECK_EQ(dlg.Result(), u"36");
    CHECK_EQ(dlg.Text(IDC_ANSWER), kLater);
    // Number field k has the id IDC_ANSWER + k, so these ids must stay consecutive. With the
    // default count of 4, fields 5 to 8 hold two spaces.
    for (int k = 5; k <= 8; ++k) {
        CHECK(dlg.Visible(IDC_ANSWER + k));  // all eight stay visible at start
        CHECK_EQ(dlg.Text(IDC_ANSWER + k), u"  ");
    }
    // The loops over the hints likewise need their four ids to be consecutive.
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(!dlg.Visible(id));
    CHECK_EQ(dlg.ButtonText(), kRunning);
    CHECK_EQ(dlg.ButtonId(), int(IDC_PAUSE));
    CHECK(dlg.HasFocus(IDC_MAXVALUE));
    CHECK(dlg.WholeTextSelected(IDC_MAXVALUE));  // typing replaces it
}

CHECK_CASE(timelineWithDefaults)
{
    struct Moment {
        const char* name;
        int at;
        std::u16string button, answer, numbers;
    };
    // The caption changes on 200 ms ticks and shows what is left after the tick: 4000 - 200 = 3800
    // reads 3 and 8. At 4000 the answer phase begins with 2000 - 200 = 1800, so 1 and 8, and a
    // whole cycle takes 6000 ms.
    const Moment timeline[] = {
        {"start", 0, kRunning, kLater, u"14 2 7 13"},
        {"first tick", 200, DisplayPhase(3, 8), kLater, u"14 2 7 13"},
        {"second tick", 400, DisplayPhase(3, 6), kLater, u"14 2 7 13"},
        {"last display tick", 3800, DisplayPhase(0, 2), kLater, u"14 2 7 13"},
        {"reveal", 4000, AnswerPhase(1, 8), u"36", u"14 2 7 13"},
        {"answer phase", 5800, AnswerPhase(0, 0), u"36", u"14 2 7 13"},
        {"next question", 6000, DisplayPhase(3, 8), kLater, u"4 3 13 1"},
        {"second reveal", 10000, AnswerPhase(1, 8), u"21", u"4 3 13 1"},
        {"third question", 12000, DisplayPhase(3, 8), kLater, u"13 7 8 6"},
    };
    for (const Moment& m : timeline) {
        check::Row row(m.name);
        Drill d;
        CHECK(d.dlg);
        // One jump from zero, so the later moments also show that timers falling due in between
        // run in their order: 12000 ms passes two reveals and a question change.
        platform::AdvanceClock(m.at);
        CHECK_EQ(d.dlg->ButtonText(), m.button);
        CHECK_EQ(d.dlg->Text(IDC_ANSWER), m.answer);
        CHECK_EQ(d.dlg->Numbers(), m.numbers);
        CHECK_EQ(d.dlg->ButtonId(), int(IDC_PAUSE));
    }
}

// The button's caption after each 200 ms tick, from a resume with the display time given:
// the tenths are cut, never rounded, and the answer phase starts at the tick after the
// reveal.
CHECK_CASE(countdownCutsTheTenths)
{
    struct Entry {
        const char* name;
        std::u16string showTime;
        std::vector<std::u16string> ticks;
    };
    // After a resume with 1990 ms the first tick leaves 1790 ms, shown as 1 and 7. With 500 ms the
    // reveal falls between ticks, so the tick at 600 ms is the first of the answer phase and shows
    // 1 and 8.
    const Entry entries[] = {
        {"500 ms: two display ticks",
         u"500",
         {DisplayPhase(0, 3), DisplayPhase(0, 1), AnswerPhase(1, 8), AnswerPhase(1, 6)}},
        {"1150 ms: the odd 50 ms cut",
         u"1150",
         {DisplayPhase(0, 9), DisplayPhase(0, 7), DisplayPhase(0, 5), DisplayPhase(0, 3), DisplayPhase(0, 1),
          AnswerPhase(1, 8)}},
        {"1990 ms: 1.79 s shows 1 and 7",
         u"1990",
         {DisplayPhase(1, 7), DisplayPhase(1, 5), DisplayPhase(1, 3), DisplayPhase(1, 1), DisplayPhase(0, 9)}},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        // Typing pauses the running drill, so the click below resumes it with the new time.
        d.dlg->Type(IDC_SHOWTIME, e.showTime);
        d.dlg->ClickRunButton();
        CHECK_EQ(d.dlg->ButtonText(), kRunning);
        for (const std::u16string& expected : e.ticks) {
            platform::AdvanceClock(200);
            CHECK_EQ(d.dlg->ButtonText(), expected);
        }
    }
}

CHECK_CASE(revealHappensOncePerQuestion)
{
    // Display 500 ms, answer 2000 ms: the reveal must not restart the answer countdown.
    Drill d;
    CHECK(d.dlg);
    d.dlg->Type(IDC_SHOWTIME, u"500");
    d.dlg->ClickRunButton();
    // The reveal comes at 500 ms and the tick at 600 shows 1.8 s; five ticks later, at 1600, 0.8 s
    // is left. A reveal repeated every 500 ms would come again at 1500 and put the caption back to
    // 1.8 s.
    platform::AdvanceClock(1600);
    CHECK_EQ(d.dlg->ButtonText(), AnswerPhase(0, 8));
    platform::AdvanceClock(400);
    CHECK_EQ(d.dlg->ButtonText(), AnswerPhase(0, 4));
}

CHECK_CASE(pauseByClickOrTypingFreezesEverything)
{
    for (bool byTyping : {false, true}) {
        check::Row row(byTyping ? "typing a digit" : "click");
        Drill d;
        CHECK(d.dlg);
        MainWindowHarness& dlg = *d.dlg;
        platform::AdvanceClock(1000);
        if (byTyping) dlg.Type(IDC_COUNT, u"5");
        else dlg.ClickRunButton();
        CHECK_EQ(dlg.ButtonId(), int(IDC_RESUME));
        CHECK_EQ(dlg.ButtonText(), kPaused);
        for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(dlg.Visible(id));
        // Long enough for sixteen whole cycles, so a timer left running would show in the caption,
        // the answer or the numbers.
        platform::AdvanceClock(100000);
        CHECK_EQ(dlg.ButtonText(), kPaused);
        CHECK_EQ(dlg.Text(IDC_ANSWER), kLater);
        CHECK_EQ(dlg.Numbers(), u"14 2 7 13");
        // Typing again while paused changes nothing else.
        dlg.Type(IDC_MAXVALUE, u"20");
        CHECK_EQ(dlg.ButtonId(), int(IDC_RESUME));
        CHECK_EQ(dlg.ButtonText(), kPaused);
        CHECK(d.boxes.shown.empty());
    }
}

CHECK_CASE(resumeShowsNewQuestionAndRestartsCycle)
{
    Drill d;
    CHECK(d.dlg);
    MainWindowHarness& dlg = *d.dlg;
    platform::AdvanceClock(1000);
    dlg.ClickRunButton();
    // Together with the 1000 ms before the pause this reaches 4000 ms, when the old question's
    // reveal would have been due.
    platform::AdvanceClock(3000);
    dlg.ClickRunButton();
    CHECK_EQ(dlg.ButtonId(), int(IDC_PAUSE));
    CHECK_EQ(dlg.ButtonText(), kRunning);
    // These are the numbers the timeline shows as its second question, so pausing and waiting use
    // up no draws.
    CHECK_EQ(dlg.Numbers(), u"4 3 13 1");
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(!dlg.Visible(id));
    // The full display time runs again from the resume. Were the second before the pause counted,
    // the answer would already show after 3000 ms.
    platform::AdvanceClock(3999);
    CHECK_EQ(dlg.Text(IDC_ANSWER), kLater);
    platform::AdvanceClock(1);
    CHECK_EQ(dlg.Text(IDC_ANSWER), u"21");
    platform::AdvanceClock(2000);  // the next question comes display + answer after the resume
    CHECK_EQ(dlg.Numbers(), u"13 7 8 6");
}

CHECK_CASE(countHidesAndShowsFields)
{
    Drill d;
    CHECK(d.dlg);
    MainWindowHarness& dlg = *d.dlg;
    // Goes down, up and down again in one window, so fields that were hidden must also come back.
    // Each round starts from a running drill, which the typing pauses.
    for (int count : {3, 8, 2}) {
        check::Row row("count " + std::to_string(count));
        dlg.Type(IDC_COUNT, Decimal(count));
        dlg.ClickRunButton();
        CHECK_EQ(dlg.ButtonId(), int(IDC_PAUSE));
        for (int k = 1; k <= 8; ++k) CHECK_EQ(dlg.Visible(IDC_ANSWER + k), k <= count);
        // The draws go on from the first question's four, so a count of 3 takes the first three of
        // "4 3 13 1".
        if (count == 3) CHECK_EQ(dlg.Numbers(), u"4 3 13");
    }
}

CHECK_CASE(invalidValueShowsItsMessageAndKeepsThePause)
{
    struct Entry {
        const char* name;
        int field;
        std::u16string typed, message;
    };
    // 4294967302 is 2^32 + 6: cut to 32 bits it would become 6, a valid count, so the number must
    // be refused as typed. An empty field gets a message of its own, without a range.
    const Entry entries[] = {
        {"count 0", IDC_COUNT, u"0", kCountMessage},
        {"empty display time", IDC_SHOWTIME, u"", u"Please enter an integer."},
        {"largest 1", IDC_MAXVALUE, u"1", kMaxValueMessage},
        {"answer time 60001", IDC_ANSWERTIME, u"60001", kTimeMessage},
        {"beyond 32 bits", IDC_COUNT, u"4294967302", kCountMessage},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        MainWindowHarness& dlg = *d.dlg;
        // Must come before the click, or the recorder reports the box as unexpected.
        d.boxes.Expect({e.message});
        dlg.Type(e.field, e.typed);
        // Reads all eight number fields, not just those of the current count, to compare after the
        // wait.
        const std::u16string numbers = dlg.Numbers(8);
        dlg.ClickRunButton();
        CHECK_EQ(d.boxes.Texts(), std::vector<std::u16string>{e.message});
        CHECK_EQ(d.boxes.shown[0].type, UINT(MB_OK | MB_ICONEXCLAMATION));
        CHECK_EQ(dlg.ButtonId(), int(IDC_RESUME));
        CHECK_EQ(dlg.ButtonText(), kPaused);
        CHECK(dlg.HasFocus(e.field));
        CHECK(dlg.WholeTextSelected(e.field));
        // More than three default cycles, so a drill that had started in spite of the message
        // would have changed the numbers.
        platform::AdvanceClock(20000);
        CHECK_EQ(dlg.Numbers(8), numbers);  // no question from an invalid value
    }
}

// The fields are validated in their table's order: largest value, count, display time,
// answer time. Of two bad fields only the first one's message shows, and it gets the focus.
CHECK_CASE(validationReportsTheFirstBadFieldOnly)
{
    struct Field {
        int id;
        std::u16string bad;
    };
    struct Entry {
        const char* name;
        Field first, second;
        std::u16string message;
    };
    // The first three pairs are neighbours in the order and so fix it completely; the fourth skips
    // a field.
    const Entry entries[] = {
        {"largest value before count", {IDC_MAXVALUE, u"1001"}, {IDC_COUNT, u"9"}, kMaxValueMessage},
        {"count before display time", {IDC_COUNT, u"1"}, {IDC_SHOWTIME, u"499"}, kCountMessage},
        {"display time before answer time", {IDC_SHOWTIME, u"60001"}, {IDC_ANSWERTIME, u"1"}, kTimeMessage},
        {"count before answer time", {IDC_COUNT, u"9"}, {IDC_ANSWERTIME, u"1"}, kCountMessage},
    };
    for (const Entry& e : entries) {
        // Both typing orders are tried, so that the field reported cannot depend on which was
        // edited or focused last.
        for (bool firstTypedFirst : {true, false}) {
            check::Row row(std::string(e.name) + (firstTypedFirst ? "" : ", typed the other way round"));
            Drill d;
            CHECK(d.dlg);
            d.boxes.Expect({e.message});
            const Field& typedFirst = firstTypedFirst ? e.first : e.second;
            const Field& typedSecond = firstTypedFirst ? e.second : e.first;
            d.dlg->Type(typedFirst.id, typedFirst.bad);
            d.dlg->Type(typedSecond.id, typedSecond.bad);
            d.dlg->ClickRunButton();
            CHECK_EQ(d.boxes.Texts(), std::vector<std::u16string>{e.message});
            CHECK(d.dlg->HasFocus(e.first.id));
            CHECK_EQ(d.dlg->ButtonId(), int(IDC_RESUME));
        }
    }
}

CHECK_CASE(limitsPass)
{
    struct Entry {
        const char* name;
        std::u16string maxValue, count, showTime, answerTime;
        int showTimeMs;
    };
    const Entry entries[] = {
        {"lowest", u"2", u"2", u"500", u"500", 500},
        {"highest", u"1000", u"8", u"60000", u"60000", 60000},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        MainWindowHarness& dlg = *d.dlg;
        dlg.Type(IDC_MAXVALUE, e.maxValue);
        dlg.Type(IDC_COUNT, e.count);
        dlg.Type(IDC_SHOWTIME, e.showTime);
        dlg.Type(IDC_ANSWERTIME, e.answerTime);
        dlg.ClickRunButton();
        CHECK(d.boxes.shown.empty());
        CHECK_EQ(dlg.ButtonId(), int(IDC_PAUSE));
        // Shows that the typed text reached the value the timers run on, and not merely that no
        // message came.
        CHECK_EQ(dlg.m_nShowTime, e.showTimeMs);
    }
}

// The main window with its count field emptied just before its second save: a resume's
// second check, after the question is drawn and before the timers start, then fails.
class CountLostBeforeSecondSave : public MainWindowHarness {
protected:
    void DoDataExchange(CDataExchange* dx) override
    {
        // Loads into the fields are not counted, since && stops before the increment. The text is
        // cleared before the base class reads it, so this same save fails, and only the second one
        // is touched.
        if (dx->m_bSaveAndValidate && ++m_saves == 2) GetDlgItem(IDC_COUNT)->SetWindowText(u"");
        MainWindowHarness::DoDataExchange(dx);
    }

private:
    int m_saves = 0;
};

CHECK_CASE(resumeThatFailsLateStaysWhollyPaused)
{
    // Built by hand, as Drill holds the plain harness; the recorder still comes before the window
    // so that it outlives it.
    platform::RecordingPresenter boxes{&UnexpectedBox};
    boxes.Expect({u"Please enter an integer."});
    auto dlg = MainWindowHarness::StartFresh<CountLostBeforeSecondSave>();
    CHECK(dlg);
    dlg->ClickRunButton();
    // The first click pauses, this one tries to resume and runs into the emptied field at its
    // second check.
    dlg->ClickRunButton();
    CHECK_EQ(boxes.Texts(), std::vector<std::u16string>{u"Please enter an integer."});
    CHECK(dlg->HasFocus(IDC_COUNT));
    CHECK_EQ(dlg->ButtonId(), int(IDC_RESUME));
    CHECK_EQ(dlg->ButtonText(), kPaused);
    for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) CHECK(dlg->Visible(id));
    // The question drawn before the failure neither reveals nor moves on.
    const std::u16string numbers = dlg->Numbers();
    // Had either timer been started before the failure, the answer or the numbers would change
    // within this time.
    platform::AdvanceClock(20000);
    CHECK_EQ(dlg->Text(IDC_ANSWER), u"稍后显示");
    CHECK_EQ(dlg->Numbers(), numbers);
    CHECK_EQ(dlg->ButtonText(), kPaused);
}

// The switch flips the mode for the next question only; the one on show keeps its sum.
CHECK_CASE(modeSwitchTakesEffectAtTheNextQuestion)
{
    struct Entry {
        const char* name;
        int switches;
        std::u16string nextResult;
    };
    // The second question is 4 3 13 1, giving 21 as a sum and 156 as a product. An odd number of
    // switches leaves the mode on product.
    const Entry entries[] = {
        {"none: sum", 0, u"21"},
        {"once: product", 1, u"156"},
        {"twice: sum again", 2, u"21"},
        {"three times: product", 3, u"156"},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        MainWindowHarness& dlg = *d.dlg;
        platform::AdvanceClock(1000);
        // Sent 1000 ms into the first question, whose reveal at 4000 ms must still show the sum
        // 36.
        for (int i = 0; i < e.switches; ++i) dlg.SendMessage(WM_SYSCOMMAND, IDM_TOGGLEMODE, 0);
        CHECK_EQ(dlg.Numbers(), u"14 2 7 13");
        CHECK_EQ(dlg.Text(IDC_ANSWER), kLater);
        platform::AdvanceClock(3000);
        CHECK_EQ(dlg.Text(IDC_ANSWER), u"36");
        platform::AdvanceClock(2000);
        CHECK_EQ(dlg.Numbers(), u"4 3 13 1");
        // From the question change at 6000 ms to its reveal at 10000 ms.
        platform::AdvanceClock(4000);
        CHECK_EQ(dlg.Text(IDC_ANSWER), e.nextResult);
        CHECK_EQ(dlg.ButtonId(), int(IDC_PAUSE));
    }
}

CHECK_CASE(largestValueTwoGivesOnlyOnes)
{
    struct Entry {
        const char* name;
        std::u16string count;
        bool product;
        std::u16string numbers, result;
    };
    // The largest value is exclusive: numbers run from 1 to one below it, so 2 leaves only 1,
    // whatever the seed.
    const Entry entries[] = {
        {"sum of 2", u"2", false, u"1 1", u"2"},
        {"sum of 8", u"8", false, u"1 1 1 1 1 1 1 1", u"8"},
        {"product of 8", u"8", true, u"1 1 1 1 1 1 1 1", u"1"},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        ResumeWith(*d.dlg, u"2", e.count, 1, e.product);
        CHECK_EQ(d.dlg->Numbers(), e.numbers);
        CHECK_EQ(RevealedAnswer(*d.dlg), e.result);
    }
}

CHECK_CASE(productIsExact)
{
    struct Entry {
        const char* name;
        unsigned seed;
        std::u16string numbers, product;
    };
    // Both products lie beyond 64 bits (2^64 is about 1.8e19) and have more digits than a double
    // keeps. Eight numbers of at most 999 stay below 1000^8 = 10^24, so 24 digits are the most a
    // product can need, and the second entry has that many.
    const Entry entries[] = {
        {"first draws", 1u, u"42 486 341 527 189 740 490 388", u"97537559172004828800"},
        {"all near 999", 963438853u, u"988 989 967 962 958 942 934 946", u"724785016881827750589312"},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        ResumeWith(*d.dlg, u"1000", u"8", e.seed, true);
        CHECK_EQ(d.dlg->Numbers(), e.numbers);
        CHECK_EQ(d.dlg->Text(IDC_ANSWER), kLater);
        CHECK_EQ(RevealedAnswer(*d.dlg), e.product);
    }
}

CHECK_CASE(sumOfEightStaysInRange)
{
    Drill d;
    CHECK(d.dlg);
    MainWindowHarness& dlg = *d.dlg;
    ResumeWith(dlg, u"1000", u"8", 963438853u, false);
    CHECK_EQ(RevealedAnswer(dlg), u"7686");  // 988 + 989 + ... + 946
    for (int i = 0; i < 200; ++i) {
        // The clock stands at a reveal, so one display time plus one answer time leads exactly to
        // the next question's reveal.
        platform::AdvanceClock(dlg.m_nShowTime + dlg.m_nAnswerTime);
        int sum = 0;
        for (int k = 1; k <= 8; ++k) {
            const int n = dlg.m_nNum[k];
            // With a largest value of 1000 the numbers end at 999, so a sum cannot exceed 8 * 999
            // = 7992.
            CHECK(n >= 1 && n <= 999);
            CHECK_EQ(dlg.Text(IDC_ANSWER + k), Decimal(n));
            sum += n;
        }
        // Compares the window's result with a sum worked out here from the numbers it holds.
        CHECK_EQ(dlg.Result(), Decimal(sum));
    }
}

// The number fields draw their digits straight onto the picture, so a new question must
// repaint the picture beneath them: what the screen shows after it is what a repaint of
// the whole window draws.
CHECK_CASE(newQuestionLeavesNoOldDigits)
{
    enum class Change { Timer, Resume, Reveal };
    struct Entry {
        const char* name;
        Change change;
    };
    const Entry entries[] = {
        {"next question on the timer", Change::Timer},
        {"new question on resume", Change::Resume},
        {"the answer revealed", Change::Reveal},
    };
    for (const Entry& e : entries) {
        check::Row row(e.name);
        Drill d;
        CHECK(d.dlg);
        MainWindowHarness& dlg = *d.dlg;
        platform::detail::Window& window = *dlg.m_hWnd;
        // Grabbing first puts the old digits on the screen; without them there would be nothing
        // for the next question to leave behind.
        CHECK(screen::GrabClient(window).width > 0);  // the first question on screen
        if (e.change == Change::Resume) {
            // Pausing and resuming draws the second question just as the timer does at 6000 ms.
            dlg.ClickRunButton();
            dlg.ClickRunButton();
        } else {
            platform::AdvanceClock(e.change == Change::Timer ? 6000 : 4000);
        }
        if (e.change != Change::Reveal) CHECK_EQ(dlg.Numbers(), u"4 3 13 1");
        // Must be taken before RepaintAll, which would wipe out leftover digits and make the two
        // pictures agree.
        const screen::Image shown = screen::GrabClient(window);
        screen::RepaintAll(window);
        const screen::Image repainted = screen::GrabClient(window);
        // Two empty pictures would compare equal, so an empty grab has to fail here.
        CHECK(shown.width > 0 && shown.height > 0);
        CHECK_EQ(shown.width, repainted.width);
        CHECK_EQ(shown.height, repainted.height);
        // Covers the answer and the four number fields in use, again by consecutive ids.
        for (int id = IDC_ANSWER; id <= IDC_NUM4; ++id) {
            const CRect field = dlg.ClientRectOf(id);
            int differing = 0;
            bool inked = false;  // the grab holds more than one colour there: it saw the text
            // The field is clipped to the picture so that At stays within it; the casts give
            // std::max and std::min arguments of one type.
            for (int y = std::max(0, int(field.top)); y < std::min(int(field.bottom), shown.height); ++y)
                for (int x = std::max(0, int(field.left)); x < std::min(int(field.right), shown.width); ++x) {
                    differing += shown.At(x, y) != repainted.At(x, y);
                    // Any pixel unlike the field's top left corner counts as text. Without this
                    // check, blank fields would pass the comparison.
                    inked = inked || shown.At(x, y) != shown.At(int(field.left), int(field.top));
                }
            check::Row fieldRow(std::string(e.name) + ", field " + std::to_string(id));
            CHECK(inked);
            CHECK_EQ(differing, 0);
        }
    }
}

// A screen reader names each settings field by the label painted under it, never by a
// neighbour's, and reads its range as its description while the drill is paused.
CHECK_CASE(settingsFieldsAreNamedByTheirOwnLabels)
{
    Drill d;
    CHECK(d.dlg);
    MainWindowHarness& dlg = *d.dlg;
    struct Field {
        int id;
        std::u16string label, range;
    };
    const Field fields[] = {
        {IDC_MAXVALUE, u"最大取值", u"2—1000"},
        {IDC_COUNT, u"运算个数", u"2—8"},
        {IDC_SHOWTIME, u"运算时间", u"500—60000"},
        {IDC_ANSWERTIME, u"答案停留时间", u"500—60000"},
    };
    // The hints with the ranges are hidden while the drill runs, so it is paused before the
    // descriptions are read.
    dlg.ClickRunButton();
    for (const Field& f : fields) {
        check::Row row(check::Show(f.label));
        platform::detail::Window& field = *dlg.GetDlgItem(f.id)->m_hWnd;
        CHECK_EQ(accessible::Name(field), f.label);
        CHECK_EQ(accessible::Description(field), f.range);
    }
}

// The recorder these cases lean on: a box no case announced is reported where it shows, an
// announced one is only kept.
CHECK_CASE(recorderReportsOnlyUnannouncedBoxes)
{
    // Static, so that the lambda can reach it without a capture; it outlives the case and is
    // therefore cleared first.
    static std::vector<std::u16string> reported;
    reported.clear();
    // Takes a reporter of its own in place of UnexpectedBox, which would fail the case on the very
    // box it wants to provoke.
    platform::RecordingPresenter boxes{[](const std::u16string& text) { reported.push_back(text); }};
    auto dlg = MainWindowHarness::StartFresh();
    CHECK(dlg);
    dlg->Type(IDC_COUNT, u"0");
    dlg->ClickRunButton();
    CHECK_EQ(reported, std::vector<std::u16string>{kCountMessage});
    boxes.Expect({kCountMessage});
    // The box shown before the announcement does not count among the kept ones, so Texts below
    // holds the second box alone.
    CHECK(boxes.shown.empty());
    // The drill is still paused and the count still 0, so another click brings up the same
    // message, this time announced.
    dlg->ClickRunButton();
    CHECK_EQ(boxes.Texts(), std::vector<std::u16string>{kCountMessage});
    // Still the one report from the first click: the announced box was not reported.
    CHECK_EQ(reported.size(), std::size_t(1));
}
