// The drill on the real main window: questions, the timed cycle, pause and resume.
#include "tests/support/main_window_harness.h"

#include <QtTest>

namespace {
// The label without a time appears at the start and after a resume, until the first tick 200 ms
// later replaces it with a remaining time.
const QString kRunning = QStringLiteral("●心算进行中");
const QString kPaused = QStringLiteral("■设置中，单击继续……");

// Takes the remaining time split into whole seconds and tenths: 3800 ms left is DisplayPhase(3,
// 8). The spaces before the bracket belong to the compared text and differ between the two phases.
QString DisplayPhase(int s, int tenths) { return QStringLiteral("●心算进行中   [%1 〞%2]").arg(s).arg(tenths); }
QString AnswerPhase(int s, int tenths) { return QStringLiteral("●请对照答案    [%1 〞%2]").arg(s).arg(tenths); }

}  // namespace

// Each test function, and each row of a data-driven one, runs between its own init() and
// cleanup(), so the clock times in a test count from a newly started window and no row depends on
// an earlier one.
class DrillCycle : public QObject {
    Q_OBJECT

    ExpectedBoxes boxes;
    // Owns the window under test from init() to cleanup().
    std::unique_ptr<MainWindowHarness> dlg;

private slots:
    void initTestCase()
    {
        QCOMPARE(AfxGetApp(), &theApp);
    }

    // Expect() without messages sets the default of no message box before the window starts; tests
    // that provoke one call it again with the text. If the window fails to start, QVERIFY fails
    // here and Qt Test skips the test body, so dlg is not used while null.
    void init()
    {
        boxes.Expect();
        dlg = MainWindowHarness::StartFresh();
        QVERIFY(dlg);
    }

    // Runs after a failed test too, so the old window is gone before init() starts the next one.
    void cleanup() { dlg.reset(); }

    void startsWithDefaultsAndFirstQuestion()
    {
        QCOMPARE(dlg->Text(IDC_MAXVALUE), QStringLiteral("15"));
        QCOMPARE(dlg->Text(IDC_COUNT), QStringLiteral("4"));
        QCOMPARE(dlg->Text(IDC_SHOWTIME), QStringLiteral("4000"));
        QCOMPARE(dlg->Text(IDC_ANSWERTIME), QStringLiteral("2000"));
        QCOMPARE(dlg->ShownNumbers(), QStringList({"14", "2", "7", "13"}));
        QCOMPARE(dlg->Result(), QStringLiteral("36"));
        QCOMPARE(dlg->Text(IDC_ANSWER), QStringLiteral("稍后显示"));
        // The number fields have consecutive ids from IDC_ANSWER + 1. With the default count of 4,
        // fields 5 to 8 hold two spaces rather than being hidden.
        for (int k = 5; k <= 8; ++k) {
            QVERIFY(dlg->Visible(IDC_ANSWER + k));  // all eight stay visible at start
            QCOMPARE(dlg->Text(IDC_ANSWER + k), QStringLiteral("  "));
        }
        for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) QVERIFY(!dlg->Visible(id));
        QCOMPARE(dlg->ButtonText(), kRunning);
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));
        QCOMPARE(dlg->Window()->focusWidget(), static_cast<QWidget*>(dlg->Edit(IDC_MAXVALUE)));
        QCOMPARE(dlg->Edit(IDC_MAXVALUE)->selectedText(), QStringLiteral("15"));  // typing replaces it
    }

    // With 4000 ms display and 2000 ms answer, a question lasts 6000 ms. Ticks come every 200 ms,
    // also at the moments of change: at 4000 the answer appears and the label already reads 1.8 s,
    // and at 6000 the new question already reads 3.8 s. The answers are sums: 14 + 2 + 7 + 13 =
    // 36, then 4 + 3 + 13 + 1 = 21.
    void timelineWithDefaults_data()
    {
        QTest::addColumn<int>("at");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("numbers");
        QTest::newRow("start") << 0 << kRunning << "稍后显示" << "14 2 7 13";
        QTest::newRow("first tick") << 200 << DisplayPhase(3, 8) << "稍后显示" << "14 2 7 13";
        QTest::newRow("second tick") << 400 << DisplayPhase(3, 6) << "稍后显示" << "14 2 7 13";
        QTest::newRow("last display tick") << 3800 << DisplayPhase(0, 2) << "稍后显示" << "14 2 7 13";
        QTest::newRow("reveal") << 4000 << AnswerPhase(1, 8) << "36" << "14 2 7 13";
        QTest::newRow("answer phase") << 5800 << AnswerPhase(0, 0) << "36" << "14 2 7 13";
        QTest::newRow("next question") << 6000 << DisplayPhase(3, 8) << "稍后显示" << "4 3 13 1";
        QTest::newRow("second reveal") << 10000 << AnswerPhase(1, 8) << "21" << "4 3 13 1";
        QTest::newRow("third question") << 12000 << DisplayPhase(3, 8) << "稍后显示" << "13 7 8 6";
    }

    void timelineWithDefaults()
    {
        QFETCH(int, at);
        QFETCH(QString, button);
        QFETCH(QString, answer);
        QFETCH(QString, numbers);
        // A single advance covers the whole span, so the ticks, reveals and new questions due on
        // the way must all take effect within this call; the 12000 row passes two full questions.
        platform::AdvanceClock(at);
        QCOMPARE(dlg->ButtonText(), button);
        QCOMPARE(dlg->Text(IDC_ANSWER), answer);
        QCOMPARE(dlg->ShownNumbers().join(u' '), numbers);
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));
    }

    void shortDisplayTimeCountsDownTwiceThenAnswers()
    {
        // Typing pauses the drill, and the click that follows resumes it with the new value.
        dlg->Type(IDC_SHOWTIME, QStringLiteral("500"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QCOMPARE(dlg->ButtonText(), kRunning);
        QStringList seen;
        for (int i = 0; i < 4; ++i) {
            platform::AdvanceClock(200);
            // The labels go 500 - 200 = 300, then 100 ms of display. The third tick, at 600, is
            // the first after the reveal and takes 2000 to 1800, the fourth gives 1600.
            seen << dlg->ButtonText();
        }
        // The reveal at 500 ms comes between the second and third ticks.
        QCOMPARE(seen, QStringList({DisplayPhase(0, 3), DisplayPhase(0, 1), AnswerPhase(1, 8), AnswerPhase(1, 6)}));
    }

    void revealHappensOncePerQuestion()
    {
        // Display 500 ms, answer 2000 ms: the reveal must not restart the answer countdown.
        dlg->Type(IDC_SHOWTIME, QStringLiteral("500"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        // Eight ticks: two in the display phase and six in the answer phase, 2000 - 6 * 200 = 800.
        // A countdown restarted by the reveal would show more time left.
        platform::AdvanceClock(1600);
        QCOMPARE(dlg->ButtonText(), AnswerPhase(0, 8));
        platform::AdvanceClock(400);
        QCOMPARE(dlg->ButtonText(), AnswerPhase(0, 4));
    }

    void pauseByClickOrTypingFreezesEverything_data()
    {
        QTest::addColumn<bool>("byTyping");
        QTest::newRow("click") << false;
        QTest::newRow("typing a digit") << true;
    }

    // Stops 1000 ms into the display phase, while the answer is still hidden, so a reveal during
    // the pause would be noticed.
    void pauseByClickOrTypingFreezesEverything()
    {
        QFETCH(bool, byTyping);
        platform::AdvanceClock(1000);
        if (byTyping) {
            dlg->Edit(IDC_COUNT)->setFocus();
            QTest::keyClick(dlg->Edit(IDC_COUNT), Qt::Key_5);
        } else {
            QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        }
        QCOMPARE(dlg->ButtonId(), int(IDC_RESUME));
        QCOMPARE(dlg->ButtonText(), kPaused);
        for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) QVERIFY(dlg->Visible(id));
        const QStringList numbers = dlg->ShownNumbers();
        // Long enough for more than sixteen questions of 6000 ms, had a timer gone on running.
        platform::AdvanceClock(100000);
        QCOMPARE(dlg->ButtonText(), kPaused);
        QCOMPARE(dlg->Text(IDC_ANSWER), QStringLiteral("稍后显示"));
        QCOMPARE(dlg->ShownNumbers(), numbers);
        // Typing again while paused changes nothing else.
        QTest::keyClick(dlg->Edit(IDC_MAXVALUE), Qt::Key_0);
        QCOMPARE(dlg->ButtonId(), int(IDC_RESUME));
        QVERIFY(boxes.shown.empty());
    }

    // Resuming does not continue the interrupted question. The 3000 ms it had left are dropped,
    // the next question is drawn, and the full 4000 ms display starts at the click: hidden at
    // 3999, shown at 4000.
    void resumeShowsNewQuestionAndRestartsCycle()
    {
        platform::AdvanceClock(1000);
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        platform::AdvanceClock(3000);
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));
        QCOMPARE(dlg->ButtonText(), kRunning);
        QCOMPARE(dlg->ShownNumbers(), QStringList({"4", "3", "13", "1"}));
        for (int id = IDC_HINT_MAXVALUE; id <= IDC_HINT_ANSWERTIME; ++id) QVERIFY(!dlg->Visible(id));
        platform::AdvanceClock(3999);
        QCOMPARE(dlg->Text(IDC_ANSWER), QStringLiteral("稍后显示"));
        platform::AdvanceClock(1);
        QCOMPARE(dlg->Text(IDC_ANSWER), QStringLiteral("21"));
        platform::AdvanceClock(2000);  // the next question comes display + answer after the resume
        QCOMPARE(dlg->ShownNumbers(), QStringList({"13", "7", "8", "6"}));
    }

    // A resume applies the count and draws anew. The first question used four numbers, so the next
    // three are 4 3 13. Going from 3 to 8 and then to 2 checks that hidden fields come back and
    // can be hidden again.
    void countHidesAndShowsFields()
    {
        dlg->Type(IDC_COUNT, QStringLiteral("3"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        for (int k = 1; k <= 8; ++k) QCOMPARE(dlg->Visible(IDC_ANSWER + k), k <= 3);
        QCOMPARE(dlg->ShownNumbers(), QStringList({"4", "3", "13"}));
        dlg->Type(IDC_COUNT, QStringLiteral("8"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        for (int k = 1; k <= 8; ++k) QVERIFY(dlg->Visible(IDC_ANSWER + k));
        dlg->Type(IDC_COUNT, QStringLiteral("2"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        for (int k = 1; k <= 8; ++k) QCOMPARE(dlg->Visible(IDC_ANSWER + k), k <= 2);
    }

    void invalidResumeKeepsPause_data()
    {
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("count 0") << int(IDC_COUNT) << "0" << "Please enter an integer between 2 and 8.";
        QTest::newRow("empty display time") << int(IDC_SHOWTIME) << "" << "Please enter an integer.";
        QTest::newRow("largest 1") << int(IDC_MAXVALUE) << "1" << "Please enter an integer between 2 and 1000.";
        QTest::newRow("answer time 60001") << int(IDC_ANSWERTIME) << "60001"
                                           << "Please enter an integer between 500 and 60000.";
        // 4294967302 is 2^32 + 6. Cut to 32 bits it would be 6, a valid count, so the range
        // message shows that the value is not wrapped.
        QTest::newRow("beyond 32 bits") << int(IDC_COUNT) << "4294967302" << "Please enter an integer between 2 and 8.";
    }

    void invalidResumeKeepsPause()
    {
        QFETCH(int, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);
        // The message has to be announced before the click that brings up the box.
        boxes.Expect({message});
        dlg->Type(field, typed);
        // An empty string has no characters to type, so this row sends a Backspace as its key
        // press.
        if (typed.isEmpty()) QTest::keyClick(dlg->Edit(field), Qt::Key_Backspace);
        // Taken from all eight fields before the click, so a question drawn by the refused resume
        // would show up as a difference below.
        const QStringList numbers = dlg->ShownNumbers(8);
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QCOMPARE(MessageTexts(boxes), QStringList({message}));
        QCOMPARE(dlg->ButtonId(), int(IDC_RESUME));
        QCOMPARE(dlg->ButtonText(), kPaused);
        QCOMPARE(dlg->Window()->focusWidget(), static_cast<QWidget*>(dlg->Edit(field)));
        // The rejected text is wholly selected, so the next key replaces it.
        QCOMPARE(dlg->Edit(field)->selectedText(), dlg->Edit(field)->text());
        platform::AdvanceClock(20000);
        QCOMPARE(dlg->ShownNumbers(8), numbers);  // no question from an invalid value
    }

    // Both values are out of range, yet one box appears, for the count, although the bad answer
    // time was entered first. Checking stops at the first bad field, and the focus goes there.
    void validationOrderReportsFirstBadField()
    {
        boxes.Expect({QStringLiteral("Please enter an integer between 2 and 8.")});
        dlg->Type(IDC_ANSWERTIME, QStringLiteral("1"));
        dlg->Type(IDC_COUNT, QStringLiteral("9"));
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QCOMPARE(MessageTexts(boxes), QStringList({"Please enter an integer between 2 and 8."}));
        QCOMPARE(dlg->Window()->focusWidget(), static_cast<QWidget*>(dlg->Edit(IDC_COUNT)));
    }

    // Both ends of each range are valid values: 2 to 1000, 2 to 8, and 500 to 60000 for the two
    // times.
    void limitsPass_data()
    {
        QTest::addColumn<QString>("maxValue");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("showTime");
        QTest::addColumn<QString>("answerTime");
        QTest::newRow("lowest") << "2" << "2" << "500" << "500";
        QTest::newRow("highest") << "1000" << "8" << "60000" << "60000";
    }

    void limitsPass()
    {
        QFETCH(QString, maxValue);
        QFETCH(QString, count);
        QFETCH(QString, showTime);
        QFETCH(QString, answerTime);
        dlg->Type(IDC_MAXVALUE, maxValue);
        dlg->Type(IDC_COUNT, count);
        dlg->Type(IDC_SHOWTIME, showTime);
        dlg->Type(IDC_ANSWERTIME, answerTime);
        QTest::mouseClick(dlg->RunButton(), Qt::LeftButton);
        QVERIFY(boxes.shown.empty());
        QCOMPARE(dlg->ButtonId(), int(IDC_PAUSE));
        // Reads the dialog's member directly, to show that the resume carried the typed text over
        // into the number.
        QCOMPARE(dlg->m_nShowTime, showTime.toInt());
    }
};

// The widgets, focus and mouse events used here need an application object, which this macro
// creates before running the tests.
QTEST_MAIN(DrillCycle)
#include "test_drill_cycle.moc"
