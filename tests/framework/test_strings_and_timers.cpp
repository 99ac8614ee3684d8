// Strings, the integer reader and the timer service.
#include "fixture.h"

#include "framework/int_text.h"
#include "framework/testing.h"

#include <QtTest>

#include <climits>

using fixture::FixtureDialog;

// The timer tests share one manual clock that moves only when a test moves it and is not set back
// between tests. Each therefore notes the time at its start and expects ticks relative to it. The
// evidence is mostly the dialog's log, which has one line for each tick with the timer's id and
// the clock's time.
class StringsAndTimers : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        platform::InstallResources(fixture::Resources());
        platform::UseManualClock();
    }

    void stringCopiesShareOneBufferUntilChanged()
    {
        CString a(u"连加");
        CString b = a;
        // Two strings on one buffer count 2. Appending to b gives it a buffer of its own, so a
        // drops to 1 and keeps its text.
        QCOMPARE(platform::UseCount(a), 2L);
        b += u"∽连乘";
        QCOMPARE(platform::UseCount(a), 1L);
        QVERIFY(a == u"连加");
        QVERIFY(b == u"连加∽连乘");
        QVERIFY(CString().IsEmpty());
        QVERIFY(CString(u"") == CString());
    }

    void stringFormatsCountdownText()
    {
        CString text;
        text.Format(u"●心算进行中   [%d 〞%d]", 3, 8);
        QVERIFY(text == u"●心算进行中   [3 〞8]");
        // Covers a doubled percent sign, a 64-bit argument under a plain %d, and %s taking UTF-16
        // text.
        text.Format(u"%d%% of %s", -12LL, u"x");
        QVERIFY(text == u"-12% of x");
    }

    void stringLoadsResource()
    {
        CString s;
        QVERIFY(s.LoadString(fixture::IDS_HELLO));
        QVERIFY(s == u"你好");
        // The string still holds the greeting here, so the check after this one proves that a
        // failed load empties it rather than leaving the old text.
        QVERIFY(!s.LoadString(12345));
        QVERIFY(s.IsEmpty());
    }

    void readsLeadingInteger_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("value");
        // The outcomes travel through the table as plain ints, so the enum needs no registration
        // with Qt's type system.
        const int read = platform::IntReading::Read, none = platform::IntReading::NoInteger,
                  range = platform::IntReading::OutOfRange;
        QTest::newRow("plain") << "4000" << read << 4000;
        QTest::newRow("blanks and sign") << " \t-17" << read << -17;
        QTest::newRow("plus") << "+8" << read << 8;
        QTest::newRow("trailing letters") << "12abc" << read << 12;
        QTest::newRow("empty") << "" << none << 0;
        QTest::newRow("letters first") << "abc12" << none << 0;
        QTest::newRow("sign only") << "-" << none << 0;
        QTest::newRow("largest") << "2147483647" << read << INT_MAX;
        QTest::newRow("smallest") << "-2147483648" << read << INT_MIN;
        // Out of range still gives a value, the nearest int, so the outcome must be read to tell
        // this row from the largest number itself.
        QTest::newRow("one past largest") << "2147483648" << range << INT_MAX;
        QTest::newRow("wraps to small") << "4294967302" << range << INT_MAX;  // would wrap to 6
        QTest::newRow("far below") << "-99999999999" << range << INT_MIN;
        // 62 blanks and "12" make 64 characters; the 63rd is the 1, and the 2 is never read.
        QTest::newRow("63 characters only") << QString(62, u' ') + "12" << read << 1;
        // The 7 is the 64th character, so only zeros are read: a valid 0, not a missing integer.
        QTest::newRow("digits past 63 ignored") << QString(63, u'0') + "7" << read << 0;
    }

    void readsLeadingInteger()
    {
        QFETCH(QString, text);
        QFETCH(int, outcome);
        QFETCH(int, value);
        const platform::IntReading r = platform::ReadLeadingInt(text.toStdU16String());
        QCOMPARE(int(r.outcome), outcome);
        QCOMPARE(r.value, value);
    }

    void periodicTimerKeepsCadenceAndRestartsWithNewPeriod()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        const long long t0 = platform::ClockNow();
        dlg.SetTimer(1, 300);
        platform::AdvanceClock(650);
        dlg.SetTimer(1, 100);  // restart: due 100 after now, not on the old cadence
        platform::AdvanceClock(250);
        // The first two ticks follow the period of 300. The restart at 650 makes the next ones due
        // at 750 and 850, where the old cadence would have given 900.
        QCOMPARE(dlg.log.filter("timer"), QStringList({QStringLiteral("timer 1 at %1").arg(t0 + 300),
                                                       QStringLiteral("timer 1 at %1").arg(t0 + 600),
                                                       QStringLiteral("timer 1 at %1").arg(t0 + 750),
                                                       QStringLiteral("timer 1 at %1").arg(t0 + 850)}));
        QVERIFY(dlg.KillTimer(1));
        QVERIFY(!dlg.KillTimer(1));  // stopping a stopped timer is harmless
        QVERIFY(!dlg.KillTimer(77));
        platform::AdvanceClock(1000);
        // Still the four ticks from before: a killed timer adds nothing, however far the clock
        // moves.
        QCOMPARE(dlg.log.filter("timer").size(), 4);
        dlg.DestroyWindow();
    }

    void simultaneousTicksArriveByDueTimeThenId()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        const long long t0 = platform::ClockNow();
        // Set in falling order of id, so the order expected below cannot come from the order of
        // creation.
        dlg.SetTimer(3, 200);
        dlg.SetTimer(2, 400);
        dlg.SetTimer(1, 400);
        platform::AdvanceClock(400);
        // Timer 3 ticks first at 200 and is due again at 400 together with the other two. Within
        // that moment the ids decide: 1, 2, 3.
        QCOMPARE(dlg.log.filter("timer"), QStringList({QStringLiteral("timer 3 at %1").arg(t0 + 200),
                                                       QStringLiteral("timer 1 at %1").arg(t0 + 400),
                                                       QStringLiteral("timer 2 at %1").arg(t0 + 400),
                                                       QStringLiteral("timer 3 at %1").arg(t0 + 400)}));
        dlg.DestroyWindow();
    }

    void fallenBehindTimerTicksOnceThenResumesCadence()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        const long long t0 = platform::ClockNow();
        dlg.SetTimer(5, 100);
        platform::SkipClock(550);  // the program was busy for five and a half periods
        // Skipping moves the time without delivering ticks; advancing by zero then delivers what
        // is already due.
        platform::AdvanceClock(0);
        platform::AdvanceClock(100);
        // The five periods missed at 100 to 500 become one tick at 550. The next comes at 600, on
        // the original cadence, not at 650, a full period after the late one.
        QCOMPARE(dlg.log.filter("timer"), QStringList({QStringLiteral("timer 5 at %1").arg(t0 + 550),
                                                       QStringLiteral("timer 5 at %1").arg(t0 + 600)}));
        dlg.DestroyWindow();
    }

    void timerKilledInItsOwnTickStops()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        dlg.timerToKillOnTick = 2;
        dlg.SetTimer(2, 100);
        platform::AdvanceClock(1000);
        // A timer of 100 would tick ten times in this span; the handler's kill during the first
        // tick must hold at once.
        QCOMPARE(dlg.log.filter("timer").size(), 1);
        dlg.DestroyWindow();
    }

    void windowDestroyedInItsOwnTickGoesSafely()
    {
        FixtureDialog dlg;
        QVERIFY(dlg.Create(fixture::IDD_FIXTURE));
        // A QPointer turns null when its widget is deleted, so it can be tested after the window
        // is gone.
        QPointer<QWidget> widget = fixture::WidgetOf(&dlg);
        dlg.timerToDestroyOnTick = 4;
        dlg.SetTimer(4, 100);
        // Long enough for a second tick at 200, which must not come once the first has destroyed
        // the window.
        platform::AdvanceClock(250);
        QVERIFY(dlg.m_hWnd == nullptr);
        QCOMPARE(dlg.log.filter("timer").size(), 1);
        // The widget is deleted later, not inside its own tick. No event loop runs here, so the
        // pending deletion has to be carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(widget.isNull());
    }

    void destroyedWindowGetsNoTicks()
    {
        auto dlg = std::make_unique<FixtureDialog>();
        QVERIFY(dlg->Create(fixture::IDD_FIXTURE));
        dlg->SetTimer(1, 100);
        // A static counter, because the dialog's own log goes away with the dialog. Only the
        // difference counts, as other tests tick it too.
        const int before = FixtureDialog::ticks;
        platform::AdvanceClock(100);
        QCOMPARE(FixtureDialog::ticks, before + 1);  // the counter sees the live window's ticks
        // Deleted with its timer still running and without DestroyWindow, so the destructor's path
        // alone has to stop the ticks.
        dlg.reset();
        platform::AdvanceClock(500);  // would reach a dead window if its timer were kept
        QCOMPARE(FixtureDialog::ticks, before + 1);
    }
};

QTEST_MAIN(StringsAndTimers)
#include "test_strings_and_timers.moc"
