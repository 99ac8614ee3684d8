// What a voice can say in a round's time: the rate chosen for a level or custom round, the
// refusal naming the time it needs, 等于 and the answer after the last term, a voice that
// starts late holding the flashes back, and the trainer's own sounds.
#include "drill/flash/levels.h"
#include "drill/listen/cues.h"
#include "drill/listen/voice.h"

#include <QtTest>

using namespace listen;

Q_DECLARE_METATYPE(flash::Settings)

namespace {
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

// Every syllable `ms` long at each rate, 等于 twice as long: lengths that make the sums plain.
Voice FixtureVoice(int slowMs, int normalMs, int fastMs)
{
    Voice voice;
    voice.sampleRate = 1000;  // a sample a millisecond
    const int ms[kRateCount] = {slowMs, normalMs, fastMs};
    for (int r = 0; r < kRateCount; ++r)
        for (std::size_t c = 0; c < kClipCount; ++c)
            voice.clips[std::size_t(r)][c].assign(std::size_t(ms[r] * (Clip(c) == Clip::Dengyu ? 2 : 1)), std::int16_t(c + 1));
    return voice;
}

flash::Settings Custom(int digits, int flashMs, int gapMs, bool subtract)
{
    return flash::CustomSettings(digits, 5, flashMs, gapMs, subtract);
}
}  // namespace

class ListenVoice : public QObject {
    Q_OBJECT

private slots:
    void roundsFitTheirSlotOrSayWhatTheyNeed_data()
    {
        QTest::addColumn<flash::Settings>("settings");
        QTest::addColumn<int>("rate");  // -1: too fast
        QTest::addColumn<QString>("refusal");
        // Syllables of 300, 200 and 120 ms; a pause of 150 ms after the longest term.
        QTest::newRow("1 digit in a second: slow") << flash::LevelSettings(0) << int(Rate::Slow) << "";
        // 九十九: three syllables, 900 + 150 ms slow, in 9 / 6 = 1.5 s.
        QTest::newRow("2 digits in 1.5 s: slow") << flash::LevelSettings(2) << int(Rate::Slow) << "";
        // 3 digits: 九百九十九, five syllables; 5 / 6 s leaves 833 ms: 600 + 150 fast.
        QTest::newRow("3 digits in 0.83 s: fast") << flash::LevelSettings(8) << int(Rate::Fast) << "";
        QTest::newRow("the world record") << flash::LevelSettings(19) << -1
                                          << "这一级每口只有 0.11 秒，读不完 3 位数：读出来每口至少要 0.75 秒。请选“看”，或用自定义放慢。";
        // 减九万九千九百九十九: ten syllables.
        QTest::newRow("5 digits subtracted, the gap counts") << Custom(5, 1500, 650, true) << int(Rate::Normal) << "";
        QTest::newRow("5 digits subtracted, a hair short") << Custom(5, 1000, 349, true) << -1
                                                           << "每口时间加间隔是 1.35 秒，读不完 5 位数：读出来至少要 1.35 秒。";
        QTest::newRow("at its least, fast") << Custom(5, 1000, 350, true) << int(Rate::Fast) << "";
        QTest::newRow("2 digits in a second: normal") << flash::LevelSettings(4) << int(Rate::Normal) << "";
    }
    void roundsFitTheirSlotOrSayWhatTheyNeed()
    {
        QFETCH(flash::Settings, settings);
        QFETCH(int, rate);
        QFETCH(QString, refusal);
        const Voice voice = FixtureVoice(300, 200, 120);
        for (flash::Mode mode : {flash::Mode::Listen, flash::Mode::LookAndListen}) {
            settings.mode = mode;
            const Fit fit = FitRound(settings, voice);
            QCOMPARE(fit.ok, rate >= 0);
            if (fit.ok) QCOMPARE(int(fit.rate), rate);
            else QCOMPARE(Q(TooFastText(settings, fit)), refusal);
        }
    }

    void utterancesAreTheirClipsBackToBack()
    {
        const Voice voice = FixtureVoice(300, 200, 120);
        const std::vector<Clip> said = TermClips(-105);  // 减一百零五
        const std::vector<std::int16_t> u = Utterance(voice, Rate::Normal, said);
        QCOMPARE(u.size(), std::size_t(5 * 200));
        for (std::size_t i = 0; i < said.size(); ++i) QCOMPARE(u[i * 200], std::int16_t(int(said[i]) + 1));
        QCOMPARE(UtteranceUs(voice, Rate::Fast, said), 5 * 120'000);
    }

    void equalsComesAfterTheLastTermAndTheAnswerAfterIt_data()
    {
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<qint64>("equalsUs");
        QTest::addColumn<qint64>("equalsAt");
        QTest::addColumn<qint64>("answerAt");
        // Custom, 5 terms of 900 ms and a 100 ms gap: a count-in of 3 s, terms at 3, 4, 5, 6 and 7 s.
        QTest::newRow("without a rate") << 0 << qint64(400'000) << qint64(8'000'000) << qint64(8'400'000);
        QTest::newRow("on 60 Hz frames, rounded up") << 60000 << qint64(400'001) << qint64(8'000'000) << qint64(8'416'667);
        QTest::newRow("a short 等于 leaves the flashes' answer time") << 0 << qint64(1) << qint64(8'000'000) << qint64(8'000'001);
    }
    void equalsComesAfterTheLastTermAndTheAnswerAfterIt()
    {
        QFETCH(int, milliHz);
        QFETCH(qint64, equalsUs);
        QFETCH(qint64, equalsAt);
        QFETCH(qint64, answerAt);
        flash::Schedule schedule = flash::MakeSchedule(Custom(2, 900, 100, false), milliHz);
        const std::int64_t flashAnswer = schedule.answerAt;  // 7.9 s + 0.5 s
        const Spoken spoken = SayEquals(schedule, equalsUs);
        QCOMPARE(spoken.equalsAt, equalsAt);
        QCOMPARE(schedule.answerAt, std::max<qint64>(answerAt, flashAnswer));
    }

    void aLateVoiceHoldsTheRestBack()
    {
        // Five terms of 100 ms from 1 s on, no rate: a voice late by more than a frame slides
        // the next change by as much; within a frame it is absorbed.
        flash::Player player(flash::MakeSchedule(flash::CustomSettings(1, 5, 100, 0, false), 0));
        for (std::int64_t now : {0, 333'333, 666'667, 1'000'000}) QVERIFY(player.Advance(now));
        player.Delay(16'000);
        QCOMPARE(player.NextDue(), 1'100'000);
        player.Delay(40'000);
        QCOMPARE(player.NextDue(), 1'140'000);
        QVERIFY(!player.Advance(1'139'999));
        QVERIFY(player.Advance(1'140'000));
        QCOMPARE(player.Slide(), 40'000);
    }

    void cuesAreShortDistinctAndScaled()
    {
        const int rate = 48'000;
        const std::vector<std::int16_t> tick = Tick(rate), right = RightCue(rate), wrong = WrongCue(rate);
        // A tick must be over long before the next flash of the fastest level (107 ms).
        QVERIFY(!tick.empty() && tick.size() < std::size_t(rate / 50));
        QVERIFY(right != wrong);
        QVERIFY(right.size() > tick.size() && wrong.size() > tick.size());
        const auto peak = [](const std::vector<std::int16_t>& s) {
            int p = 0;
            for (std::int16_t v : s) p = std::max(p, std::abs(int(v)));
            return p;
        };
        QVERIFY(peak(tick) > 8000);
        QCOMPARE(peak(Scaled(tick, VolumeGain(0))), 0);
        QVERIFY(peak(Scaled(tick, VolumeGain(1))) < peak(Scaled(tick, VolumeGain(2))));
        QCOMPARE(Scaled(tick, VolumeGain(3)), tick);
        QCOMPARE(Scaled({30000, -30000}, 2.0), (std::vector<std::int16_t>{32767, -32768}));  // saturates
    }
};

QTEST_APPLESS_MAIN(ListenVoice)
#include "test_listen_voice.moc"
