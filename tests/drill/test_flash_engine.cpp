// The flash trainer's engine on its own, without a window: the level table, the terms, the
// schedule of a round and its player on exact numbers, round codes, the answer and the score.
#include "drill/flash/answer.h"
#include "drill/flash/custom_fields.h"
#include "drill/flash/levels.h"
#include "drill/flash/round_code.h"
#include "drill/flash/round_text.h"
#include "drill/flash/schedule.h"
#include "drill/flash/terms.h"
#include "drill/flash/text.h"

#include <QtTest>

#include <cmath>
#include <cstdlib>

using namespace flash;

// Lets QFETCH and addColumn carry Settings inside a QVariant. The macro has to stand outside any
// namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(flash::Settings)

namespace {
QString Q(const std::u16string& text) { return QString::fromStdU16String(text); }

QString Terms(const Round& round)
{
    QStringList out;
    for (std::int64_t t : round.terms) out << QString::number(t);
    return out.join(u' ');
}

QString Times(const std::vector<std::int64_t>& times)
{
    QStringList out;
    for (std::int64_t t : times) out << QString::number(t);
    return out.join(u' ');
}

// A code written from docs/round-codes.md alone: head, body digits, Luhn mod 25 check. The
// reader must refuse what it carries even though the check is right.
QString Encode(int head, std::uint64_t body, int bodyLength)
{
    // The base is the alphabet's length, 25: the digits 2 to 9 and 17 letters. A value is an index
    // into it, so 0 is written as "2".
    const std::u16string_view a = kCodeAlphabet;
    std::vector<int> values(std::size_t(bodyLength + 1));
    values[0] = head;
    // Fills the places from the right, the least significant first, and leaves the head at index 0
    // alone. A body too large for bodyLength places would lose its top digits silently, so callers
    // must pass a length that holds it.
    for (int i = bodyLength; i > 0; --i, body /= a.size()) values[std::size_t(i)] = int(body % a.size());
    // The character next to the check counts double, the one before it once, and so on. A doubled
    // value is folded into the sum of its two base-25 digits: 2 × 24 = 48 becomes 1 + 23 = 24.
    int sum = 0, factor = 2;
    for (auto it = values.rbegin(); it != values.rend(); ++it, factor = 3 - factor)
        sum += factor * *it / int(a.size()) + factor * *it % int(a.size());
    // The check brings the sum up to a multiple of 25. The outer modulo turns 25 into 0 when the
    // sum is already a multiple, which would otherwise index past the alphabet.
    values.push_back((int(a.size()) - sum % int(a.size())) % int(a.size()));
    QString code;
    for (int v : values) code += QChar(a[std::size_t(v)]);
    return code;
}

// Takes the settings by value, so the caller's own stay as they were and one row can use both.
Settings Heard(Settings settings, Mode mode)
{
    settings.mode = mode;
    return settings;
}

// Packs a custom body from the top: digits, 5 bits of terms, 13 of flash, 11 of gap, then one bit
// for subtracting and 13 for the seed, both left zero. The fields are not masked, so a value must
// fit its bits; 31 terms, a flash of 5001 and a gap of 2001 still do, which lets out-of-range
// values reach the reader without spilling into a neighbour.
std::uint64_t CustomBody(std::uint64_t digits, std::uint64_t terms, std::uint64_t flashMs, std::uint64_t gapMs)
{
    return ((((digits << 5 | terms) << 13 | flashMs) << 11 | gapMs) << 1) << 13;
}

// Runs the player with the loop waking at the given times; each change as "time:what".
QString Play(Player& player, const QList<std::int64_t>& wakes)
{
    QStringList log;
    for (std::int64_t now : wakes) {
        // A wake that changes nothing leaves no entry, so the log also proves that the player did
        // not change early.
        if (!player.Advance(now)) continue;
        const View v = player.Shown();
        // Indexed by v.kind, so the letters must follow the order of the View kinds: R is a beat,
        // T a term, _ the blank and ? the answer. The answer is logged without an index.
        const char* kind[] = {"-", "R", "T", "_", "?"};
        log << QStringLiteral("%1:%2%3").arg(now).arg(QLatin1String(kind[v.kind])).arg(v.kind == View::Answer ? QString() : QString::number(v.index));
    }
    return log.join(u' ');
}

// The loop woken exactly when each change is due: what a perfect timer would do.
std::vector<std::int64_t> PunctualChanges(Player& player)
{
    std::vector<std::int64_t> at;
    while (!player.Finished()) {
        // The due time is read before Advance, because afterwards NextDue speaks of the following
        // change. The loop ends only if Advance moves on when called exactly at the due time.
        const std::int64_t due = player.NextDue();
        player.Advance(due);
        at.push_back(due);
    }
    return at;
}
}  // namespace

class FlashEngine : public QObject {
    Q_OBJECT

private slots:
    void levelsGoFromFirstStepsToTheRecord()
    {
        const auto levels = Levels();
        QCOMPARE(levels.size(), std::size_t(20));
        // The memory-sports measure n·m·2^(m−1)/t², t the seconds per term, rises level by level.
        const auto difficulty = [](const Level& l) {
            // Dividing by 1000.0 keeps the fraction. The first level, 4 terms of 1 digit in 4 s,
            // has 1 s a term and measures 4 · 1 · 1 / 1 = 4; the last, 15 terms of 3 digits in 1.6
            // s, measures 180 / 0.10667², about 15820.
            const double perTerm = l.wholeMs / 1000.0 / l.terms;
            return l.terms * l.digits * std::ldexp(1.0, l.digits - 1) / (perTerm * perTerm);
        };
        // The comparison is strict, so two levels of equal difficulty fail too, and the message
        // names the level that did not rise.
        for (std::size_t i = 1; i < levels.size(); ++i)
            QVERIFY2(difficulty(levels[i - 1]) < difficulty(levels[i]), qPrintable(Q(LevelName(levels[i]))));
        // The names show both forms of a time: whole seconds without decimals, others with at
        // least two.
        QCOMPARE(Q(LevelName(levels.front())), QStringLiteral("1 位 4 口 4 秒"));
        QCOMPARE(Q(LevelName(levels.back())), QStringLiteral("3 位 15 口 1.60 秒"));
        for (const Level& l : levels)
            QVERIFY(l.digits >= kMinDigits && l.digits <= kMaxDigits && l.terms >= kMinTerms && l.terms <= kMaxTerms);
    }

    // The custom fields as a pupil types them: what is read, and each refusal's own words.
    void customFieldsReadAsTyped_data()
    {
        QTest::addColumn<bool>("seconds");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");  // -1: refused
        QTest::addColumn<QString>("message");
        // Two refusals are kept apart: text that is no number gets an example of the format, while
        // a number outside the bounds gets the bounds.
        const QString flashLetters = QStringLiteral("每口时间请填秒数，如 0.60。");
        const QString flashRange = QStringLiteral("每口时间要在 0.10 到 5 秒之间。");
        QTest::newRow("seconds with two decimals") << true << QStringLiteral("0.70") << 700 << QString();
        QTest::newRow("a whole second") << true << QStringLiteral("1") << 1000 << QString();
        QTest::newRow("no leading zero") << true << QStringLiteral(".5") << 500 << QString();
        // The blank in front is the ideographic space U+3000, and the digits and the point are
        // full-width, as a Chinese input method types them.
        QTest::newRow("full-width, blanks around") << true << QStringLiteral("　０．６ ") << 600 << QString();
        // 0.6666 s is 666.6 ms, which rounds to 667 and is not cut to 666.
        QTest::newRow("a fourth decimal rounded") << true << QStringLiteral("0.6666") << 667 << QString();
        QTest::newRow("the bounds") << true << QStringLiteral("5.000") << 5000 << QString();
        // 0.099 s is 99 ms, one below the smallest flash, so a reading rounded to two decimals
        // would wrongly let it in as 0.10.
        QTest::newRow("below") << true << QStringLiteral("0.099") << -1 << flashRange;
        // Thirty nines do not fit in 64 bits. The text is still a number, so the range message is
        // expected, not the one about the format.
        QTest::newRow("30 digits") << true << QString(30, QLatin1Char('9')) << -1 << flashRange;
        // A sign counts as a wrong character, so "-1" is told about the format and not about the
        // range.
        QTest::newRow("a sign") << true << QStringLiteral("-1") << -1 << flashLetters;
        QTest::newRow("two points") << true << QStringLiteral("1.2.3") << -1 << flashLetters;
        QTest::newRow("only a point") << true << QStringLiteral(".") << -1 << flashLetters;
        QTest::newRow("empty") << true << QString() << -1 << flashLetters;
        QTest::newRow("whole") << false << QStringLiteral("３") << 3 << QString();
        // A whole field refuses the point itself, even where the value would be whole.
        QTest::newRow("whole with a point") << false << QStringLiteral("3.0") << -1 << QStringLiteral("每口位数请填整数，如 1。");
        QTest::newRow("whole too large") << false << QStringLiteral("6") << -1 << QStringLiteral("每口位数要在 1 到 5 之间。");
    }
    void customFieldsReadAsTyped()
    {
        QFETCH(bool, seconds);
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, message);
        const std::u16string text = typed.toStdU16String();
        const FieldReading r = seconds ? ReadSecondsField(text, kMinFlashMs, kMaxFlashMs, u"每口时间")
                                       : ReadWholeField(text, kMinDigits, kMaxDigits, u"每口位数");
        QCOMPARE(r.ok, value >= 0);
        // The value is compared only for a field that was read; the message is compared either way
        // and must be empty on success.
        if (r.ok) QCOMPARE(r.value, value);
        QCOMPARE(Q(r.message), message);
    }

    void roundTexts_data()
    {
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        // The texts are built while the rows are added and stored as QString, so this local array
        // need not outlive the function.
        const std::int64_t terms[] = {65, 93, -12, -74, -61, 75};
        QTest::newRow("the terms listed") << Q(TermsListed(terms, 86)) << QStringLiteral("65 + 93 − 12 − 74 − 61 + 75 = 86");
        // The span takes the first two terms, so the sum written out is 65 + 93 = 158. The
        // expected minus signs in these rows are U+2212, not the ASCII hyphen.
        QTest::newRow("a wrong answer") << Q(ResultText(false, std::span(terms, 2), 158))
                                        << QStringLiteral("不对。正确答案是 158。\n65 + 93 = 158");
        QTest::newRow("a subtracted term shown") << Q(TermShown(-12)) << QStringLiteral("−12");
        QTest::newRow("the beats") << Q(ReadyBeats(3)) << QStringLiteral("● ● ●");
        // Whole seconds, zero among them, go without decimals; 1600 ms keeps two and 1605 ms needs
        // three.
        QTest::newRow("seconds") << Q(SecondsText(1600) + u"|" + SecondsText(4000) + u"|" + SecondsText(1605) + u"|" + SecondsText(0))
                                 << QStringLiteral("1.60|4|1.605|0");
        // The rate is in millihertz, so 59940 is 59.94 Hz, and 0 means that the screen told none.
        QTest::newRow("59.94 Hz") << Q(TimingText(59940, 0)) << QStringLiteral("计时：每口从开始时刻算起，按屏幕 59.94 Hz 的帧取整");
        // The slide is in microseconds and shown in milliseconds: 16'700 is 16.7 ms, written as
        // 17.
        QTest::newRow("60 Hz, a round slid")
            << Q(TimingText(60000, 16'700)) << QStringLiteral("计时：每口从开始时刻算起，按屏幕 60 Hz 的帧取整；上一题因电脑忙顺延了 17 毫秒，每口的时长不变");
        QTest::newRow("no rate") << Q(TimingText(0, 0)) << QStringLiteral("计时：每口从开始时刻算起，精确到微秒（屏幕未告知刷新率，未按帧取整）");
    }
    void roundTexts()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
    }

    void levelsPassTheGradeExamMarks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("2 digits 6 terms 9 s") << QStringLiteral("2 位 6 口 9 秒");
        QTest::newRow("3 digits 6 terms 5 s") << QStringLiteral("3 位 6 口 5 秒");
        QTest::newRow("3 digits 15 terms 3 s") << QStringLiteral("3 位 15 口 3 秒");
    }

    void levelsPassTheGradeExamMarks()
    {
        QFETCH(QString, name);
        QStringList names;
        for (const Level& l : Levels()) names << Q(LevelName(l));
        // Compares whole names, so a changed time format breaks this test as much as a changed
        // level does.
        QVERIFY2(names.contains(name), qPrintable(names.join(u',')));
    }

    void splitMix64IsTheReferenceSequence()
    {
        // The published generator's first outputs from seed 0 and seed 1.
        SplitMix64 zero(0), one(1);
        QCOMPARE(zero.Next(), 0xE220A8397B1DCDAFu);
        QCOMPARE(zero.Next(), 0x6E789E6AA1B965F4u);
        QCOMPARE(one.Next(), 0x910A2DEC89025CC1u);
    }

    void termsKeepTheirRules_data()
    {
        QTest::addColumn<int>("digits");
        QTest::addColumn<int>("terms");
        QTest::addColumn<bool>("subtract");
        QTest::newRow("1 digit, adding") << 1 << 30 << false;
        QTest::newRow("1 digit, subtracting") << 1 << 30 << true;
        QTest::newRow("3 digits, subtracting") << 3 << 15 << true;
        QTest::newRow("5 digits 30 terms, subtracting") << 5 << 30 << true;
        QTest::newRow("two terms") << 2 << 2 << true;
    }

    void termsKeepTheirRules()
    {
        QFETCH(int, digits);
        QFETCH(int, terms);
        QFETCH(bool, subtract);
        // The bounds of a term's size: for 3 digits 100 to 999. One digit starts at 1, so zero is
        // never a valid term.
        const std::int64_t lo = digits == 1 ? 1 : std::int64_t(std::pow(10, digits - 1)), hi = std::int64_t(std::pow(10, digits)) - 1;
        int negatives = 0;
        for (std::uint32_t seed = 0; seed < 2000; ++seed) {
            const Round round = DrawRound(CustomSettings(digits, terms, 500, 0, subtract), seed);
            QCOMPARE(int(round.terms.size()), terms);
            // The first term has nothing to be subtracted from, so it must be positive even when
            // subtracting is on.
            QVERIFY(round.terms[0] > 0);
            std::int64_t total = 0;
            for (std::size_t i = 0; i < round.terms.size(); ++i) {
                const std::int64_t t = round.terms[i];
                // The running total is checked after each term and not just at the end, because a
                // pupil must never pass below zero on the way. Neighbours are compared by size, so
                // 7 followed by -7 is refused like 7 followed by 7.
                total += t;
                // The round is written out only for a broken rule: 60 000 terms are checked.
                const char* broken = std::llabs(t) < lo || std::llabs(t) > hi                   ? "digits"
                                     : i > 0 && std::llabs(t) == std::llabs(round.terms[i - 1]) ? "equal neighbours"
                                     : total < 0                                                 ? "total below zero"
                                                                                                 : nullptr;
                if (broken) QFAIL(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(broken), Terms(round))));
                // The comparison adds 1 for a subtracted term and 0 otherwise.
                negatives += t < 0;
            }
            QCOMPARE(round.total, total);
        }
        // Counted over the 2000 seeds together, since a single round may happen to have no
        // subtraction. Without subtracting, one negative term is enough to fail.
        QCOMPARE(negatives > 0, subtract);
    }

    void aSeedDrawsTheSameTerms_data()
    {
        // Pinned: a code given once plays these terms in every later version.
        QTest::addColumn<int>("level");
        // The seed is a full 32-bit number; the second row uses the largest, 4294967295. The terms
        // are char literals, which Qt Test reads as UTF-8 into the QString column.
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QString>("terms");
        QTest::addColumn<qint64>("total");
        QTest::newRow("first level") << 0 << 4242u << "2 4 7 6" << qint64(19);
        QTest::newRow("the record") << 19 << 4294967295u << "480 209 317 368 180 825 553 814 105 357 389 580 372 267 585" << qint64(6401);
    }

    void aSeedDrawsTheSameTerms()
    {
        QFETCH(int, level);
        QFETCH(uint, seed);
        QFETCH(QString, terms);
        QFETCH(qint64, total);
        const Round round = DrawRound(LevelSettings(level), seed);
        QCOMPARE(Terms(round), terms);
        QCOMPARE(round.total, total);
    }

    void fiveDigitTotalsAreExact()
    {
        const Round round = DrawRound(CustomSettings(5, 30, 100, 0, true), 0);
        QCOMPARE(Terms(round), QStringLiteral("67535 18997 -74272 54899 -32481 -22187 -11471 82557 -41296 37068 42732 -28322 -51038 -33425 92593 21642 -65060 35498 48731 37631 43440 31465 58671 98852 -39556 68840 23905 -25499 28793 -44381"));
        QCOMPARE(round.total, std::int64_t(424861));
        // Here the total is compared with a sum made on the spot, so no list has to be pinned.
        const Round adding = DrawRound(CustomSettings(5, 30, 100, 0, false), 7);
        std::int64_t sum = 0;
        for (std::int64_t t : adding.terms) sum += t;
        QCOMPARE(adding.total, sum);
    }

    void scheduleOnExactNumbers_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<QString>("beats");
        QTest::addColumn<QString>("onsets");
        QTest::addColumn<QString>("offsets");
        QTest::addColumn<qint64>("answerAt");
        // Times are in microseconds. A slot is 500 + 200 = 700 ms, so three beats put the first
        // term at 2.1 s. Each term goes 500 ms after it came, and the answer follows 500 ms after
        // the last one went, at 4.5 s.
        QTest::newRow("custom: gaps, 3 beats of a slot")
            << CustomSettings(2, 3, 500, 200, false) << 0 << "0 700000 1400000" << "2100000 2800000 3500000"
            << "2600000 3300000 4000000" << qint64(4500000);
        // Three beats of this 150 ms slot would last just 450 ms, so the count-in is held at 1 s
        // and its beats fall on the thirds: 0, 333333 and 666667.
        QTest::newRow("custom: a short slot, a count-in of 1 s")
            << CustomSettings(3, 4, 100, 50, false) << 0 << "0 333333 666667" << "1000000 1150000 1300000 1450000"
            << "1100000 1250000 1400000 1550000" << qint64(2050000);
        QTest::newRow("first level: 1 s a term, no gap")
            << LevelSettings(0) << 0 << "0 1000000 2000000" << "3000000 4000000 5000000 6000000"
            << "4000000 5000000 6000000 7000000" << qint64(7500000);
        // 1.6 s over 15 terms is 106666.67 µs each. Every onset is rounded from the start of the
        // round, so the third slot ends exactly at 1320000. Adding a rounded 106667 fifteen times
        // would run 5 µs over.
        QTest::newRow("the record: its 1.60 s shared out to the microsecond")
            << LevelSettings(19) << 0 << "0 333333 666667"
            << "1000000 1106667 1213333 1320000 1426667 1533333 1640000 1746667 1853333 1960000 2066667 2173333 2280000 2386667 2493333"
            << "1106667 1213333 1320000 1426667 1533333 1640000 1746667 1853333 1960000 2066667 2173333 2280000 2386667 2493333 2600000"
            << qint64(3100000);
        // A slot is 6.4 frames here, and each onset goes to its nearest frame: 6.4 to 6, 12.8 to
        // 13, 19.2 to 19. The onsets are therefore 1100000, 1216667 and 1316667, and the last term
        // still goes at 2.6 s.
        QTest::newRow("the record at 60 Hz: 6- and 7-frame flashes")
            << LevelSettings(19) << 60000 << "0 333333 666667"
            << "1000000 1100000 1216667 1316667 1433333 1533333 1633333 1750000 1850000 1966667 2066667 2166667 2283333 2383333 2500000"
            << "1100000 1216667 1316667 1433333 1533333 1633333 1750000 1850000 1966667 2066667 2166667 2283333 2383333 2500000 2600000"
            << qint64(3100000);
        // 5000 millihertz is 5 Hz, a frame of 200 ms, longer than the flash itself. The expected
        // times are the same as for the unknown rate 0 above.
        QTest::newRow("a rate out of bounds: no rounding")
            << CustomSettings(3, 4, 100, 50, false) << 5000 << "0 333333 666667" << "1000000 1150000 1300000 1450000"
            << "1100000 1250000 1400000 1550000" << qint64(2050000);
    }

    void scheduleOnExactNumbers()
    {
        QFETCH(Settings, settings);
        QFETCH(int, milliHz);
        QFETCH(QString, beats);
        QFETCH(QString, onsets);
        QFETCH(QString, offsets);
        QFETCH(qint64, answerAt);
        const Schedule s = MakeSchedule(settings, milliHz);
        // Times takes a vector, so the beats are copied into one from their own container.
        QCOMPARE(Times({s.beats.begin(), s.beats.end()}), beats);
        QCOMPARE(Times(s.onsets), onsets);
        QCOMPARE(Times(s.offsets), offsets);
        QCOMPARE(s.answerAt, answerAt);
    }

    void recordFlashesInWholeFrames_data()
    {
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<QString>("frames");  // of each flash
        // The six 7s and nine 6s add up to 96 frames, which is 1.6 s at 60 Hz. At 75 Hz a slot is
        // exactly 8 frames; at 144 Hz it is 15.36, and the row adds up to 230.
        QTest::newRow("60 Hz") << 60000 << "6 7 6 7 6 6 7 6 7 6 6 7 6 7 6";
        QTest::newRow("75 Hz") << 75000 << "8 8 8 8 8 8 8 8 8 8 8 8 8 8 8";
        QTest::newRow("144 Hz") << 144000 << "15 16 15 15 16 15 16 15 15 16 15 15 16 15 15";
    }

    void recordFlashesInWholeFrames()
    {
        QFETCH(int, milliHz);
        QFETCH(QString, frames);
        const Schedule s = MakeSchedule(LevelSettings(19), milliHz);
        // Turns microseconds into the nearest frame number in whole numbers, adding half the
        // divisor before dividing. Plain division would fail on rounded times: 333333 µs at 60 Hz
        // is 19.99998 frames and would give 19 instead of 20.
        const auto frameOf = [&](std::int64_t t) { return (2 * t * milliHz + 1'000'000'000) / 2'000'000'000; };
        QStringList got;
        for (std::size_t i = 0; i < s.onsets.size(); ++i) {
            // Rounding to frames must never swallow a flash.
            QVERIFY(s.offsets[i] > s.onsets[i]);
            got << QString::number(frameOf(s.offsets[i]) - frameOf(s.onsets[i]));
        }
        QCOMPARE(got.join(u' '), frames);
        // Single flashes may differ by a frame, but the whole must not drift. The 0.5 rounds to
        // the nearest frame: 230.4 at 144 Hz gives 230.
        QCOMPARE(frameOf(s.offsets.back()) - frameOf(s.onsets.front()), std::int64_t(1.6 * milliHz / 1000 + 0.5));
    }

    void punctualPlayKeepsToTheSchedule()
    {
        const Schedule s = MakeSchedule(CustomSettings(2, 3, 500, 200, false), 0);
        Player player(s);
        // After the three beats each term brings two changes, its coming at 2.1 s and its blank at
        // 2.6 s, then the next at 2.8 s. The last blank at 4.0 s stays until the answer at 4.5 s.
        QCOMPARE(Times(PunctualChanges(player)), QStringLiteral("0 700000 1400000 2100000 2600000 2800000 3300000 3500000 4000000 4500000"));
        QCOMPARE(player.Slide(), std::int64_t(0));
    }

    void gapRoundedAwayLeavesNoBlank()
    {
        // 5 ms gaps at 60 Hz: the first is rounded away (term 1 takes the place at once, at
        // 1.1 s), the second becomes one frame of blank (1.2 s to 1.216667 s).
        Player player(MakeSchedule(CustomSettings(1, 3, 100, 5, false), 60000));
        // Three beats, three terms, two blanks and the answer make nine changes; with the first
        // gap kept there would be ten. Term 2 is due at 1.21 s, or 72.6 frames, and goes to frame
        // 73, which is 1.216667 s.
        QCOMPARE(Times(PunctualChanges(player)), QStringLiteral("0 333333 666667 1000000 1100000 1200000 1216667 1316667 1816667"));
    }

    void aStallSlidesTheRestOnce_data()
    {
        // Five terms of 100 ms, no gap: due at 1.0, 1.1, 1.2, 1.3, 1.4 s, blank at 1.5 s, answer at 2.0 s.
        QTest::addColumn<int>("milliHz");
        QTest::addColumn<QList<qint64>>("wakes");
        QTest::addColumn<QString>("changes");
        QTest::addColumn<qint64>("slide");
        QTest::newRow("on time") << 0 << QList<qint64>{0, 333333, 666667, 1000000, 1100000, 1200000, 1300000, 1400000, 1500000, 2000000}
                                 << "0:R0 333333:R1 666667:R2 1000000:T0 1100000:T1 1200000:T2 1300000:T3 1400000:T4 1500000:_4 2000000:?"
                                 << qint64(0);
        // By 1.35 s the times of terms 1, 2 and 3 have passed, yet term 1 is shown and none is
        // skipped. It is 250 ms late, so the rest moves by 250 ms. Term 1 stays its full 100 ms:
        // the wakes at 1350001 and 1449999 change nothing.
        QTest::newRow("a stall over three terms: the next one, shown whole, then the rest on")
            << 0 << QList<qint64>{0, 333333, 666667, 1000000, 1350000, 1350001, 1449999, 1450000, 1550000, 1650000, 1750000, 2250000}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1350000:T1 1450000:T2 1550000:T3 1650000:T4 1750000:_4 2250000:?"
            << qint64(250000);
        // With no rate known, a delay of 16667 µs, one frame at 60 Hz, is still tolerated. Term 1
        // goes at its old time and is shown for 83333 µs.
        QTest::newRow("late within a frame: that flash shorter, the rest kept to the start")
            << 0 << QList<qint64>{0, 333333, 666667, 1000000, 1116667, 1200000, 1300000, 1400000, 1500000, 2000000}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1116667:T1 1200000:T2 1300000:T3 1400000:T4 1500000:_4 2000000:?"
            << qint64(0);
        // One microsecond more than the row above crosses the limit. The slide is then the whole
        // delay, 16668 µs, and not just the part over the frame.
        QTest::newRow("late by a frame and a microsecond: the rest slides")
            << 0 << QList<qint64>{0, 333333, 666667, 1000000, 1116668, 1216668, 1316668, 1416668, 1516668, 2016668}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1116668:T1 1216668:T2 1316668:T3 1416668:T4 1516668:_4 2016668:?"
            << qint64(16668);
        QTest::newRow("at 60 Hz, late within its frame: kept to the start")
            << 60000 << QList<qint64>{0, 333333, 666667, 1000000, 1116667, 1200000, 1300000, 1400000, 1500000, 2000000}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1116667:T1 1200000:T2 1300000:T3 1400000:T4 1500000:_4 2000000:?"
            << qint64(0);
        // Term 1 is due on frame 158, at 1097222 µs, so the wake at 1110000 comes 12778 µs late.
        // That is 1.84 frames of 6944 µs, rounded up to two, or 13889 µs. Term 2, due on frame 173
        // at 1201389, then comes at 1215278.
        QTest::newRow("at 144 Hz the frame is shorter: 13 ms late slides two frames")
            << 144000 << QList<qint64>{0, 333333, 666667, 1000000, 1110000, 1215278, 1312500, 1416667, 1513889, 2013889}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1110000:T1 1215278:T2 1312500:T3 1416667:T4 1513889:_4 2013889:?"
            << qint64(13889);
        // Term 0 comes 30 ms late. Term 3 is then due at 1330000 and comes at 1380000, another 50
        // ms late, which makes 80 ms in all. The second delay is measured from the time already
        // moved, so the first is not counted again.
        QTest::newRow("two stalls slide twice, each once")
            << 0 << QList<qint64>{0, 333333, 666667, 1030000, 1130000, 1230000, 1380000, 1480000, 1580000, 2080000}
            << "0:R0 333333:R1 666667:R2 1030000:T0 1130000:T1 1230000:T2 1380000:T3 1480000:T4 1580000:_4 2080000:?"
            << qint64(80000);
        // Term 1 is 20 ms late, or 1.2 frames, and the slide goes up to two frames, 33333 µs,
        // which keeps later changes on frame boundaries. The wake at 1150000 comes before term 2
        // is due at 1233333 and leaves no entry.
        QTest::newRow("at 60 Hz a slide is whole frames")
            << 60000 << QList<qint64>{0, 333333, 666667, 1000000, 1120000, 1150000, 1233333, 1333333, 1433333, 1533333, 2033333}
            << "0:R0 333333:R1 666667:R2 1000000:T0 1120000:T1 1233333:T2 1333333:T3 1433333:T4 1533333:_4 2033333:?"
            << qint64(33333);
    }

    void aStallSlidesTheRestOnce()
    {
        QFETCH(int, milliHz);
        QFETCH(QList<qint64>, wakes);
        QFETCH(QString, changes);
        QFETCH(qint64, slide);
        Player player(MakeSchedule(CustomSettings(1, 5, 100, 0, false), milliHz));
        // The list is rebuilt element by element, because qint64 and std::int64_t can be different
        // types of the same width on some platforms.
        QCOMPARE(Play(player, {wakes.begin(), wakes.end()}), changes);
        QCOMPARE(player.Slide(), slide);
        QVERIFY(player.Finished());
    }

    void codesRoundTrip_data()
    {
        QTest::addColumn<Settings>("settings");
        QTest::addColumn<uint>("seed");
        QTest::addColumn<QString>("code");  // pinned: the format is for good
        // The seed's bits sit below the level's, so level 0 with seed 0 has a body of zeros, whose
        // check is zero too: ten times the first character.
        QTest::newRow("first level, seed 0") << LevelSettings(0) << 0u << "2222222222";
        QTest::newRow("record, largest seed") << LevelSettings(19) << 4294967295u << "2J3V4A5ERT";
        // A custom code has less room for the seed than a level code, 13 bits against 32, so the
        // largest seed is asked of MaxSeed for these settings.
        QTest::newRow("custom, largest of all") << CustomSettings(5, 30, 5000, 2000, true) << MaxSeed(CustomSettings(5, 30, 5000, 2000, true)) << "";
        QTest::newRow("custom, smallest of all") << CustomSettings(1, 2, 100, 0, false) << 0u << "34E8RAFXVVVN";
        QTest::newRow("custom, subtracting") << CustomSettings(2, 6, 900, 100, true) << 4242u << "3739ENCJ35J6";
        // Heard: version 2, the mode above version 1's body.
        QTest::newRow("first level, heard") << Heard(LevelSettings(0), Mode::Listen) << 0u << "42WFXPP2HWM";
        QTest::newRow("record, largest seed, seen and heard") << Heard(LevelSettings(19), Mode::LookAndListen) << 4294967295u << "44C4PJR6JHM";
        QTest::newRow("custom, largest of all, heard") << Heard(CustomSettings(5, 30, 5000, 2000, true), Mode::Listen)
                                                       << MaxSeed(CustomSettings(5, 30, 5000, 2000, true)) << "5396HHN6N889M";
        QTest::newRow("custom, subtracting, seen and heard") << Heard(CustomSettings(2, 6, 900, 100, true), Mode::LookAndListen) << 4242u << "53MXKWE6PRMNT";
    }

    void codesRoundTrip()
    {
        QFETCH(Settings, settings);
        QFETCH(uint, seed);
        QFETCH(QString, code);
        const QString made = Q(MakeRoundCode(settings, seed));
        // A row without a pinned code is still held to its length and to the round trip below.
        if (!code.isEmpty()) QCOMPARE(made, code);
        // A level code is a head, 8 body characters and a check, 10 in all; a custom body takes
        // 10, which makes 12. A mode other than Look adds one.
        QCOMPARE(made.size(), (settings.level == kCustom ? 12 : 10) + (settings.mode == Mode::Look ? 0 : 1));
        // A code may be typed in lower case or with blanks around it, the ideographic space
        // included, and must still give the same settings and seed.
        for (const QString& typed : {made, made.toLower(), u"  "_qs + made + u"\u3000"_qs}) {
            const CodeReading r = ReadRoundCode(typed.toStdU16String());
            QVERIFY2(r.ok, qPrintable(Q(r.message)));
            QVERIFY(r.settings == settings);
            QCOMPARE(r.seed, seed);
            // Writing the code again from what was read proves that one round has one spelling,
            // whatever form was typed.
            QCOMPARE(Q(MakeRoundCode(r.settings, r.seed)), made);
        }
    }

    void badCodesAreRefusedWithTheirReason_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty") << "   " << "请输入题码。";
        QTest::newRow("a look-alike left out") << "22222O2222" << "题码里不会有“O”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。";
        QTest::newRow("a digit left out") << "2222202222" << "题码里不会有“0”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。";
        QTest::newRow("a blank inside") << "22222 22222" << "题码里不会有“ ”：题码只用数字 2–9 和字母 ACDEFHJKMNPRTVWXY。";
        // The first character alone tells the version, so a code from a later format asks for an
        // update instead of being called mistyped.
        QTest::newRow("a later version") << "6222222222" << "这个题码是第 3 版的格式，本程序只读第 1 到 2 版：请更新 Sumflash。";
        QTest::newRow("a heard level code one short") << "4222222222" << "这个题码应有 11 个字符，现在是 10 个。";
        // Encode gives these rows a correct check character, so the refusal has to come from the
        // content. Mode 0 would be a second spelling of a round that version 1 already writes, and
        // is refused for that.
        QTest::newRow("看 in version 2: its code is version 1's") << Encode(2, 0, 9) << "题码有误：这不是 Sumflash 给出的题码。";
        // The mode starts at bit 37, above 32 bits of seed and 5 of level. Value 3 fits there but
        // names no mode.
        QTest::newRow("a mode no version has") << Encode(2, std::uint64_t(3) << 37, 9) << "题码有误：这不是 Sumflash 给出的题码。";
        // In a custom body the mode starts at bit 46, above the 3 bits of digits that CustomBody
        // puts on top.
        QTest::newRow("a heard custom code, its mode unknown") << Encode(3, std::uint64_t(3) << 46 | CustomBody(2, 5, 500, 0), 11)
                                                               << "题码有误：这不是 Sumflash 给出的题码。";
        QTest::newRow("a heard custom code, a field out of range") << Encode(3, std::uint64_t(1) << 46 | CustomBody(6, 5, 500, 0), 11)
                                                                   << "题码里的每口位数（6）超出范围：应在 1 到 5 之间。";
        QTest::newRow("a level code too short") << "222222222" << "这个题码应有 10 个字符，现在是 9 个。";
        QTest::newRow("a level code too long") << "22222222222" << "这个题码应有 10 个字符，现在是 11 个。";
        QTest::newRow("a custom code too short") << "34E8RAFXVVV" << "这个题码应有 12 个字符，现在是 11 个。";
        // The record's code with its 5 changed to 6: the length and the characters are fine, so
        // only the check can tell.
        QTest::newRow("one character wrong") << "2J3V4A6ERT" << "题码的校验位不对：可能抄错了一个字符。";
        // The same code with 4 and A swapped. A plain sum would not notice; the alternating
        // factors do, because each character now has the other's weight.
        QTest::newRow("neighbours swapped") << "2J3VA45ERT" << "题码的校验位不对：可能抄错了一个字符。";
        // Levels are stored from 0 and named from 1, so 20 in the body is reported as the 21st.
        QTest::newRow("no such level") << Encode(0, std::uint64_t(20) << 32, 8) << "题码里的级别（第 21 级）不存在：级别只有第 1 到 20 级。";
        QTest::newRow("digits 0") << Encode(1, CustomBody(0, 5, 500, 0), 10) << "题码里的每口位数（0）超出范围：应在 1 到 5 之间。";
        QTest::newRow("digits 6") << Encode(1, CustomBody(6, 5, 500, 0), 10) << "题码里的每口位数（6）超出范围：应在 1 到 5 之间。";
        QTest::newRow("one term") << Encode(1, CustomBody(2, 1, 500, 0), 10) << "题码里的口数（1）超出范围：应在 2 到 30 之间。";
        QTest::newRow("31 terms") << Encode(1, CustomBody(2, 31, 500, 0), 10) << "题码里的口数（31）超出范围：应在 2 到 30 之间。";
        QTest::newRow("flash 99 ms") << Encode(1, CustomBody(2, 5, 99, 0), 10) << "题码里的每口时间（毫秒）（99）超出范围：应在 100 到 5000 之间。";
        QTest::newRow("flash 5001 ms") << Encode(1, CustomBody(2, 5, 5001, 0), 10) << "题码里的每口时间（毫秒）（5001）超出范围：应在 100 到 5000 之间。";
        QTest::newRow("gap 2001 ms") << Encode(1, CustomBody(2, 5, 500, 2001), 10) << "题码里的间隔（毫秒）（2001）超出范围：应在 0 到 2000 之间。";
        // Bit 46 lies just above the custom fields, and 2^46 still fits in ten base-25 characters.
        // A reader that ignored the extra bit would accept a second code for the same round.
        QTest::newRow("a body no program makes") << Encode(1, std::uint64_t(1) << 46, 10) << "题码有误：这不是 Sumflash 给出的题码。";
    }

    void badCodesAreRefusedWithTheirReason()
    {
        QFETCH(QString, code);
        QFETCH(QString, message);
        const CodeReading r = ReadRoundCode(code.toStdU16String());
        QVERIFY(!r.ok);
        QCOMPARE(Q(r.message), message);
    }

    void answers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QString>("message");
        QTest::newRow("digits") << "6401" << true << qint64(6401) << "";
        QTest::newRow("blanks around") << " \t6401\u3000" << true << qint64(6401) << "";
        QTest::newRow("full-width digits") << "\uFF16\uFF14\uFF10\uFF11" << true << qint64(6401) << "";
        // Leading zeros do not count towards the 18 digits: this text has 28 characters and is
        // still 6401.
        QTest::newRow("leading zeros") << "0000000000000000000000006401" << true << qint64(6401) << "";
        QTest::newRow("zero") << "0" << true << qint64(0) << "";
        // The largest answer that is read. One more is the first number of 19 digits and gets its
        // own message, not the one about digits.
        QTest::newRow("18 digits") << "999999999999999999" << true << qint64(999999999999999999) << "";
        QTest::newRow("19 digits") << "1000000000000000000" << false << qint64(0) << "这个数太大了：答案不会超过 18 位。";
        QTest::newRow("empty") << "" << false << qint64(0) << "请先输入答案。";
        QTest::newRow("blanks only") << "  \u3000" << false << qint64(0) << "请先输入答案。";
        QTest::newRow("a sign") << "-5" << false << qint64(0) << "答案只能是数字。";
        QTest::newRow("a blank inside") << "64 01" << false << qint64(0) << "答案只能是数字。";
        QTest::newRow("letters") << "abc" << false << qint64(0) << "答案只能是数字。";
        // Unicode also calls this character a digit, so a general digit test would let it in;
        // ASCII and full-width digits are the forms read here.
        QTest::newRow("Arabic-Indic digits") << "\u0664" << false << qint64(0) << "答案只能是数字。";
    }

    void answers()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        QFETCH(QString, message);
        const AnswerReading r = ReadAnswer(text.toStdU16String());
        QCOMPARE(r.ok, ok);
        // Compared for refusals too, so a refused answer must leave the value at 0 and not at a
        // half-read number.
        QCOMPARE(r.value, value);
        QCOMPARE(Q(r.message), message);
    }

    void scoreCountsRightAskedAndStreaks()
    {
        // A stopped round is never counted, so it neither asks nor breaks a streak.
        Score score;
        // The streaks run 2, then 3, each ended by a wrong answer, so the best is 3 and the
        // current one 0, with 5 right out of 7.
        for (bool right : {true, true, false, true, true, true, false}) score.Count(right);
        QCOMPARE(score.right, 5);
        QCOMPARE(score.asked, 7);
        QCOMPARE(score.streak, 0);
        QCOMPARE(score.bestStreak, 3);
        // A new streak of 1 must not replace the best of 3.
        score.Count(true);
        QCOMPARE(score.streak, 1);
        QCOMPARE(score.bestStreak, 3);
    }
};


// No application object or event loop is created: the player is handed its times as numbers, so
// nothing here needs a window or a timer.
QTEST_APPLESS_MAIN(FlashEngine)
#include "test_flash_engine.moc"
